#pragma once
// The start of the remote push service, as the core services start it once the player has
// agreed to the privacy policy (GotConsent, then Init as one step of their start-up). No push
// service is contacted: Init looks up the running platform's key in the environment
// configuration and logs that the service would start ("[PushNotification] Starting push
// service on Linux", the key never in the log), or "Unsupported platform Linux" when the
// platform has no key.
#include <memory>

#include "framework/core/IPushNotification.h"
#include "platform/di/Deps.h"

namespace Engine {
class DeviceInfo;
}
namespace Pebblefen::Framework::Core {
class ICoreGameData;
}

namespace Pebblefen::Accounts {

class PushNotification final : public Framework::Core::IPushNotification {
public:
    using Interfaces = Di::Interfaces<Framework::Core::IPushNotification>;
    using Deps = Di::Deps<Framework::Core::ICoreGameData, Engine::DeviceInfo>;

    PushNotification(std::shared_ptr<Framework::Core::ICoreGameData> gameData,
                     std::shared_ptr<Engine::DeviceInfo> device);

    void GotConsent() override;
    void Init() override;

    bool HasConsent() const { return hasConsent_; }
    // Whether Init found the platform's key and got as far as starting.
    bool Started() const { return started_; }

private:
    std::shared_ptr<Framework::Core::ICoreGameData> gameData_;
    std::shared_ptr<Engine::DeviceInfo> device_;
    bool needsConsent_ = true;
    bool hasConsent_ = !needsConsent_;
    bool started_ = false;
};

}  // namespace Pebblefen::Accounts
