#pragma once
// Until the shops exist: no shop is there, so the buttons that only open one stay hidden or take
// no tap. A gem payment that falls short still asks for the gem shop: the player is told, in a
// message with a close button, that more gems are needed. The shops replace it
// (RewardsInstall.cpp binds it for the whole user interface).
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

    bool IsOpen(int) const override { return false; }

    // Only the gem payments ask for the gem shop while it is not there (SpendGemsCommand, when
    // the gems fall short); the other shops stay shut. The dialog has no gem icon: none shows.
    void OpenShop(int shopId, const std::string&, bool) override {
        if (shopId != GemShop) return;
        signals_->Fire(Framework::Ui::PopupDialogView::ShowPopupSignal{
            NotEnoughGemsMessage, {}, Framework::Ui::PopupOptions::ShowCloseButton});
    }

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Rewards
