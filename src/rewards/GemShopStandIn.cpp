/*
 * Answers a gem shop request heard on the signal bus with a popup message fired on the same bus.
 */
#include "rewards/GemShopStandIn.h"

#include "framework/ui/PopupDialogView.h"
#include "platform/di/SignalBus.h"
#include "rewards/DisplayShopCommand.h"

namespace Pebblefen::Rewards {

GemShopStandIn::GemShopStandIn(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {
    // The handler captures this object, so it must not run after the object is gone.
    subscription_ = signals_->Subscribe<DisplayShopCommand::Signal>([this](const DisplayShopCommand::Signal& s) {
        if (s.ShopId != DisplayShopCommand::GemShop) return;
        signals_->Fire(Framework::Ui::PopupDialogView::ShowPopupSignal{
            "Not enough gems! Collect more gems on the board.", "Coin"});
    });
}

}  // namespace Pebblefen::Rewards
