/*
 * Packs the arguments into one signal and fires it on the bus, so callers need no knowledge of the
 * command that takes it.
 */
#include "rewards/FancyUnlockProvider.h"

#include "platform/di/SignalBus.h"
#include "rewards/ShowFancyUnlockCommand.h"

namespace Pebblefen::Rewards {

void FancyUnlockProvider::Invoke(const std::string& title, const std::string& description, const std::string& giftIcon,
                                 int priority, bool autoDismiss) {
    ShowFancyUnlockCommand::InvokeSignal splash;
    splash.Title = title;
    splash.Description = description;
    // The gift icon travels in the signal's general Icon field.
    splash.Icon = giftIcon;
    splash.Priority = priority;
    splash.AutoDismiss = autoDismiss;
    signals_->Fire(splash);
}

}  // namespace Pebblefen::Rewards
