/*
 * Forwards shop signals from the bus to ShopController. Neither command hears anything until its
 * Initialize has subscribed, and both keep their subscriptions as members.
 */
#include "shop/DisplayShopCommand.h"

#include "platform/di/SignalBus.h"
#include "shop/ShopController.h"

namespace Pebblefen::Shop {

DisplayShopCommand::DisplayShopCommand(std::shared_ptr<Di::SignalBus> signals,
                                       std::shared_ptr<ShopController> controller)
    : signals_(std::move(signals)), controller_(std::move(controller)) {}

void DisplayShopCommand::Initialize() {
    display_ = signals_->Subscribe<Signal>([this](const Signal& s) {
        // A shop that is not open ignores the request, even when it only asks for a refresh.
        if (controller_->IsOpen(static_cast<int>(s.ShopId)))
            controller_->Start(controller_->DisplayShop(s.ShopId, s.Reason, s.RefreshOnly, s.IsSaleFocused),
                               "DisplayShop");
    });
    // Unlike display, the availability check is passed on without asking whether the shop is open.
    update_ = signals_->Subscribe<UpdateItemAvailability>(
        [this](const UpdateItemAvailability& s) { controller_->UpdateAvailability(s.ShopId); });
}

UpgradeShopCommand::UpgradeShopCommand(std::shared_ptr<Di::SignalBus> signals,
                                       std::shared_ptr<ShopController> controller)
    : signals_(std::move(signals)), controller_(std::move(controller)) {}

void UpgradeShopCommand::Initialize() {
    // The level-up is also forwarded without a check here.
    upgrade_ = signals_->Subscribe<Signal>([this](const Signal& s) { controller_->LevelUpShop(s.ShopId); });
}

}  // namespace Pebblefen::Shop
