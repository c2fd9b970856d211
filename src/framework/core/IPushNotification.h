#pragma once
// The remote push service as the core services start it.
namespace Pebblefen::Framework::Core {

class IPushNotification {
public:
    virtual ~IPushNotification() = default;

    // The player has agreed to the privacy policy.
    virtual void GotConsent() = 0;
    // One step of the core services' start-up; does nothing without consent.
    virtual void Init() = 0;
};

}  // namespace Pebblefen::Framework::Core
