#pragma once
// Until the shops exist: a request to open the gem shop tells the player, in a message, that
// more gems are needed; the other shops stay shut. The shops replace it (RewardsInstall.cpp binds
// it for the whole user interface).
#include <memory>
#include <string>

#include "framework/ui/PopupDialogView.h"
#include "platform/di/Deps.h"
#include "platform/di/SignalBus.h"
#include "rewards/IShops.h"

namespace Pebblefen::Rewards {

class GemShopStandIn final : public IShops {
public:
    static constexpr const char* NotEnoughGemsKey = "NOT_ENOUGH_GEMS";
    static constexpr const char* NotEnoughGemsMessage = "Not enough gems! Collect more gems on the board.";
    using Interfaces = Di::Interfaces<IShops>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit GemShopStandIn(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    void OpenShop(int shopId, const std::string&, bool) override {
        if (shopId != GemShop) return;
        signals_->Fire(Framework::Ui::PopupDialogView::ShowPopupSignal{NotEnoughGemsMessage, "Coin"});
    }

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Rewards
