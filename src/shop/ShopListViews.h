#pragma once
// The list widgets of the older shop screen (ShopView), each showing one display record. Unlike
// the current screen's fixed slots, a category lays out as many item cells as it holds, in rows,
// from one cell template:
//   ShopItemView          one item for sale: picture (a tap opens its chain), stock, its buy
//                         button; once paid it fires ShopPurchaseSignal and shows the stock and
//                         price the controller answers with; out of stock it greys out;
//   ShopCategoryView      one item category: title, a refresh timer ticking each second, the
//                         choices left, the rush refresh (ShopRushRefreshSignal) and its items;
//   ShopIapItemView       one currency pack: icon, quantity, price; a tap fires
//                         ShopPackPurchaseSignal;
//   ShopIapCategoryView   one pack category: title and its packs, one cell each.
// Template fields name the children (content/Templates/Shop/ShopListCategory.yaml and its cells).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "shop/ShopData.h"
#include "shop/ShopItemViews.h"

namespace Pebblefen::Shop {

// Lays the active children of `container` out in rows of `perRow` cells of the first child's
// size, and sizes the container to hold them; returns the height used.
float LayOutRows(Engine::GameObject& container, int perRow, float gap);

class ShopItemView final : public Engine::Component {
public:
    static constexpr Engine::Color OutOfStockColor{0.8f, 0.8f, 0.8f, 0.5f};

    Engine::Ref<Engine::Image> ItemImage;
    Engine::Ref<Engine::Text> QtyText;
    Engine::Ref<Rewards::BuyButtonUGUI> BuyButton;
    Engine::Ref<Engine::Button> ItemButton;
    Engine::Ref<Engine::Image> Background;

    void Bind(const ShopItem& item, const ShopViewServices& services);
    void BuyItem();
    void UpdateQty(int quantity);
    void UpdateCost(int cost);
    void QtyUpdated();
    // The rewarded ad of an item priced "Ad": a watched ad buys once it has been closed.
    void AdRewarded() { adWatched_ = true; }
    void AdClosed();
    void OnItemClicked();

    const ShopItem& Item() const { return item_; }
    bool HasStock() const { return hasStock_; }
    Engine::Color ItemColor() const { return itemColor_; }

    void Awake() override;

private:
    ShopItem item_;
    ShopViewServices services_;
    bool hasStock_ = false;
    bool adWatched_ = false;
    Engine::Color itemColor_ = Engine::Color::White();
};

class ShopCategoryView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> CategoryTitleText, TimeRemainingText, ChoicesRemainingText;
    Engine::Ref<Rewards::BuyButtonUGUI> RefreshButton;
    Engine::Ref<Engine::GameObject> ExpirySection, ItemsContainer;
    std::string ItemTemplate;  // the address of one item cell (ShopItemView)
    int ItemsPerRow = 5;

    void Bind(const ShopCategoryItem& category, const ShopViewServices& services);
    void UpdateTimer();
    void UpdateItem(int index, int quantity);
    void RefreshNow();
    void AdRewarded() { adWatched_ = true; }
    void AdClosed();

    const ShopCategoryItem& Category() const { return category_; }
    const std::string& TimeRemaining() const { return timeRemaining_; }
    std::vector<ShopItemView*> Items() const;

    void Update() override;

private:
    ShopCategoryItem category_;
    ShopViewServices services_;
    std::vector<Engine::GameObject*> cells_;
    std::string timeRemaining_;
    bool bound_ = false;
    bool adWatched_ = false;
    double sinceTick_ = 0;
};

class ShopIapItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> ItemIcon;
    Engine::Ref<Engine::Text> PriceLabelText, QuantityText;
    Engine::Ref<Engine::Button> BuyButton;

    void Bind(const ShopPack& pack, const ShopViewServices& services);
    void BuyPack();
    const ShopPack& Pack() const { return pack_; }

    void Awake() override;

private:
    ShopPack pack_;
    ShopViewServices services_;
};

class ShopIapCategoryView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> CategoryTitleText;
    Engine::Ref<Engine::GameObject> ItemsContainer;
    std::string ItemTemplate;  // the address of one pack cell (ShopIapItemView)
    int ItemsPerRow = 3;

    void Bind(const ShopPackCategoryItem& category, const ShopViewServices& services);
    std::vector<ShopIapItemView*> Items() const;

private:
    std::vector<Engine::GameObject*> cells_;
};

}  // namespace Pebblefen::Shop
