#include "rewards/ShowFancyUnlockCommand.h"

#include "platform/di/SignalBus.h"
#include "ui/framework/IPopupDialogView.h"
#include "ui/framework/PopupDialogView.h"

namespace Pebblefen::Rewards {

ShowFancyUnlockCommand::ShowFancyUnlockCommand(std::shared_ptr<Di::SignalBus> signals,
                                               Di::Optional<Tesk::Core::Views::IPopupDialogView> dialog)
    : signals_(std::move(signals)), dialog_(std::move(dialog)) {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) { Invoke(s); });
}

void ShowFancyUnlockCommand::Invoke(const InvokeSignal& signal) {
    std::string message = signal.Title;
    if (!signal.Description.empty()) message += (message.empty() ? "" : "\n\n") + signal.Description;
    using Tesk::Core::Views::PopupOptions;
    // The dialog knows its own icon styles only: a splash that brings its own picture shows none.
    const std::string style = signal.Icon.empty() ? "LevelUp" : "";
    if (dialog_) {
        dialog_->Display(message, style, PopupOptions::ShowShineEffect | PopupOptions::ShowCloseButton,
                         signal.HideAction);
        return;
    }
    signals_->Fire(Tesk::Core::Views::PopupDialogView::ShowPopupSignal{message, style});
    if (signal.HideAction) signal.HideAction();
}

}  // namespace Pebblefen::Rewards
