#pragma once
// The merge-chain window's purchases, as the general shop hears them: a row paid for becomes a
// ShopPurchaseSignal of the general shop (one item, its stock category, where it was tapped).
#include <memory>

#include "platform/di/Deps.h"
#include "producers/effects/IShopItemPurchase.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Shop {

class MergeChainShopPurchase final : public Producers::IShopItemPurchase {
public:
    using Interfaces = Di::Interfaces<Producers::IShopItemPurchase>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit MergeChainShopPurchase(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    void BuyItem(const Purchase& purchase) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Shop
