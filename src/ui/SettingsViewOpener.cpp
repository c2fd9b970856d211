/*
 * Opens the settings popup when an e-mail sign-in link arrives, using two flags to hold an early
 * link back until the world has loaded. The constructor makes both subscriptions; after that
 * ready_ says whether a link may open the popup now, and pending_ remembers one that came too
 * soon.
 */
#include "ui/SettingsViewOpener.h"

#include <utility>

#include "accounts/EmailLinkCommand.h"
#include "platform/di/SignalBus.h"
#include "ui/EmailLinkView.h"
#include "ui/MessageView.h"
#include "ui/SettingsView.h"

namespace Pebblefen::Ui {

SettingsViewOpener::SettingsViewOpener(std::shared_ptr<Di::SignalBus> signals,
                                       Di::Optional<Data::IWorldLoaded> worldLoaded)
    : signals_(std::move(signals)) {
    linkReceived_ = signals_->Subscribe<Accounts::EmailLinkCommand::SignInLinkReceivedSignal>(
        [this](const Accounts::EmailLinkCommand::SignInLinkReceivedSignal&) { SignInLinkReceived(); });
    if (auto world = worldLoaded.Shared()) {
        // Cleared before subscribing, so a callback run during the call could not have its true
        // overwritten.
        ready_ = false;
        loaded_ = world->OnWorldLoaded([this] {
            ready_ = true;
            // The exchange resets pending_, so several early links lead to one opening.
            if (std::exchange(pending_, false)) OpenForLink();
        });
    }
}

void SettingsViewOpener::SignInLinkReceived() {
    if (ready_)
        OpenForLink();
    else
        pending_ = true;
}

void SettingsViewOpener::OpenForLink() {
    signals_->Fire(SignalView::CloseViewSignal{.ViewToClose = ViewType::Of<MessageView>()});
    signals_->Fire(SignalView::CloseViewSignal{.ViewToClose = ViewType::Of<EmailLinkView>()});
    signals_->Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<SettingsView>()});
}

void SettingsViewOpener::ShowProtectionOptions() {
    signals_->Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<SettingsView>()});
}

}  // namespace Pebblefen::Ui
