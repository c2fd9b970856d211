#pragma once
// The ad layer as the core services start it: once, after the privacy agreement.
namespace Pebblefen::Framework::Core {

class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    // Starts the ad network's SDK; returns at once (the SDK reports its own readiness).
    virtual void Init() = 0;
    virtual void InitBanners() = 0;
};

}  // namespace Pebblefen::Framework::Core
