#pragma once
// A service that may only start once the player has agreed to the privacy policy. The core
// services call every bound one, in the container's order, after the agreement.
namespace Pebblefen::Framework::Core {

class IUserConsentService {
public:
    virtual ~IUserConsentService() = default;
    virtual void ConsentGranted() = 0;
};

}  // namespace Pebblefen::Framework::Core
