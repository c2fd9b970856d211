#pragma once
// What the game asks of the shops: whether a shop is there, and open one. The rewards' gem
// payments, the HUD's counters and shop buttons, the item chain's shop link and the dialogs ask
// through it; the shops answer (Shop::ShopGateway). Where nothing binds it, no shop is there.
#include <string>

namespace Pebblefen::Rewards {

class IShops {
public:
    static constexpr int GeneralShop = 10;  // BuildingIds
    static constexpr int GemShop = 11;
    virtual ~IShops() = default;
    // Whether the shop `shopId` (a BuildingId) can be opened in this game. The buttons that only
    // open a shop (the HUD's counters and shop buttons, the item chain's shop link) are hidden or
    // take no tap while it cannot.
    virtual bool IsOpen(int shopId) const = 0;
    // Opens the shop `shopId` for `reason`; `saleFocused` opens it on the items for sale.
    virtual void OpenShop(int shopId, const std::string& reason, bool saleFocused = false) = 0;
};

}  // namespace Pebblefen::Rewards
