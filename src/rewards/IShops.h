#pragma once
// What the game asks of the shops, which come later: open one. The rewards' gem payments, the
// HUD's counters and shop buttons, the item chain's shop link and the dialogs ask through it;
// until the shops exist, GemShopStandIn answers for the gem shop and the other shops stay shut.
#include <string>

namespace Pebblefen::Rewards {

class IShops {
public:
    static constexpr int GeneralShop = 10;  // BuildingIds
    static constexpr int GemShop = 11;
    virtual ~IShops() = default;
    // Opens the shop `shopId` (a BuildingId) for `reason`; `saleFocused` opens it on the items
    // for sale.
    virtual void OpenShop(int shopId, const std::string& reason, bool saleFocused = false) = 0;
};

}  // namespace Pebblefen::Rewards
