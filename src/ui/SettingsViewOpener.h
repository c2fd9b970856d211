#pragma once
// Takes the player to the settings popup, where accounts are linked: the one who wants to protect
// the progress (the cloud-save prompt's "yes"), and the one who opened an e-mail sign-in link
// (the message and e-mail popups close first; the popup then completes the link).
#include <memory>

#include "data/cloud/IProgressProtection.h"
#include "data/cloud/IWorldLoaded.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Ui {

class SettingsViewOpener final : public Data::IProgressProtection {
public:
    using Interfaces = Di::Interfaces<Data::IProgressProtection>;
    using Deps = Di::Deps<Di::SignalBus, Di::Optional<Data::IWorldLoaded>>;
    // With `worldLoaded`, a link that arrives while the world still loads (a cold start by link)
    // opens the popup once the world has loaded; without it, at once.
    explicit SettingsViewOpener(std::shared_ptr<Di::SignalBus> signals,
                                Di::Optional<Data::IWorldLoaded> worldLoaded = {});

    void ShowProtectionOptions() override;
    void SignInLinkReceived();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    void OpenForLink();

    Di::Subscription linkReceived_, loaded_;
    bool ready_ = true;
    bool pending_ = false;
};

}  // namespace Pebblefen::Ui
