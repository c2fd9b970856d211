#pragma once
// Opens a shop: the gem shop when a gem price can't be paid. The shops come later; the signal is
// defined here, under the name the shop gives it on the bus, and GemShopStandIn answers for the
// gem shop until then.
#include <string>

namespace Pebblefen::Rewards {

struct DisplayShopCommand {
    struct Signal {
        int ShopId = 0;  // a BuildingId
        std::string Reason;
        bool IsSaleFocused = false;  // open on the items for sale
    };
    static constexpr int GeneralShop = 10;
    static constexpr int GemShop = 11;
};

}  // namespace Pebblefen::Rewards
