#pragma once
// Opens or refreshes a shop, and asks for a shop's availability check, on the bus:
//
//   signals.Fire(DisplayShopCommand::Signal{BuildingId::GeneralShop, "ShopButton"});
//   signals.Fire(DisplayShopCommand::UpdateItemAvailability{BuildingId::GeneralShop});
//
// Availability is heard by the shop controller itself (the shop is stocked the first time) and by
// the bottom bar, which shows its shop button while the general shop is available.
#include <memory>
#include <string>

#include "data/BuildingId.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Shop {

class ShopController;

class DisplayShopCommand final : public Di::IInitializable {
public:
    struct Signal {
        Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
        std::string Reason;  // for the analytics event
        bool IsSaleFocused = false;
        bool RefreshOnly = false;  // refresh the open screen's data instead of showing it anew
    };
    struct Availability {
        bool Available = false;
        Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    };
    struct UpdateItemAvailability {
        Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    };

    using Deps = Di::Deps<Di::SignalBus, ShopController>;
    DisplayShopCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ShopController> controller);

    void Initialize() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ShopController> controller_;
    Di::Subscription display_, update_;
};

// Raises a shop's level (the shop building's upgrade action).
class UpgradeShopCommand final : public Di::IInitializable {
public:
    struct Signal {
        Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
    };

    using Deps = Di::Deps<Di::SignalBus, ShopController>;
    UpgradeShopCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ShopController> controller);

    void Initialize() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ShopController> controller_;
    Di::Subscription upgrade_;
};

}  // namespace Pebblefen::Shop
