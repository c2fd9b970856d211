#pragma once
// The remote setting the install-attribution service's ad-revenue report reads.
namespace Pebblefen::Core {

class IAttributionServerSettings {
public:
    virtual ~IAttributionServerSettings() = default;

    // The sum of ad revenue at which an attribution report is sent.
    virtual double AccumulatedAdRevenueThreshold() = 0;
};

}  // namespace Pebblefen::Core
