#pragma once
// One card of the shop's store-offer strip: the offer's art, its price (the price before the
// discount crossed over the store's price when the pack is discounted), "Ends in ...", how many
// purchases are left, and the pack's lines. The buy button hands the pack to the store
// (ShopOfferPurchaseSignal); the screen rebuilds itself once the purchase has been granted.
// ShopOfferRewardItemView is one line of the card: its picture and amount; a tap on an item line
// opens the item's chain.
//
// Template ("Templates/Shop/ShopOfferCard"): see the file for the children the fields name.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shop/ShopData.h"
#include "shop/ShopItemViews.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Shop {

class ShopOfferRewardItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> ItemImage;
    Engine::Ref<Engine::Text> QuantityText;
    Engine::Ref<Engine::Button> ItemButton;

    void Bind(const Data::RewardData& reward, const ShopViewServices& services);
    void OnItemClicked();
    const Data::RewardData& Reward() const { return reward_; }

    void Awake() override;

    // What the line's amount shows: an item's or card pack's count, else the value as a number,
    // else 1.
    static int QuantityOf(const Data::RewardData& reward);

private:
    Data::RewardData reward_;
    ShopViewServices services_;
};

class ShopOfferItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> PriceText, DiscountPriceText, RefreshText, LimitText, DebugText;
    Engine::Ref<Engine::Text> TitleText, DiscountText;  // "Featured offer", "40% OFF!"
    Engine::Ref<Engine::Image> BackgroundImage, OfferImage;
    Engine::Ref<Engine::GameObject> DiscountBadge, LimitBadge;
    Engine::Ref<Engine::Button> PurchaseButton;
    std::vector<Engine::Ref<ShopOfferRewardItemView>> OfferItemSlots;

    // `onPurchased` runs once the store purchase of the card's pack has been granted.
    void Bind(const ShopOfferItem& item, const ShopViewServices& services, std::function<void()> onPurchased);
    void OnPurchaseClicked();
    void OnPurchaseSuccess();
    const ShopOfferItem& GetData() const { return item_; }

    void Awake() override;

private:
    ShopOfferItem item_;
    ShopViewServices services_;
    std::function<void()> onPurchased_;
};

}  // namespace Pebblefen::Shop
