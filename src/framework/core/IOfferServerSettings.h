#pragma once
// The remote settings the store's offer catalog reads.
#include <string>

namespace Pebblefen::Framework::Core {

class IOfferServerSettings {
public:
    virtual ~IOfferServerSettings() = default;

    virtual double OfferCooldownHours() = 0;
    // Location of the remote offer catalog; empty: none.
    virtual std::string OfferConfigUrl() = 0;
};

}  // namespace Pebblefen::Framework::Core
