#pragma once
// The widgets of the shop screen, each showing one display record:
//   ShopItemItemView          one item for sale: picture, "3 left", its buy button; after the
//                             payment it fires ShopPurchaseSignal and shows the stock and price
//                             the controller answers with;
//   ShopCategoryItemView      one item category: title, refresh timer, choices left, the gem and
//                             ad refresh buttons (ShopRushRefreshSignal) and its item slots;
//   ShopIapItemItemView       one currency pack: icon, quantity, price; a tap fires
//                             ShopPackPurchaseSignal;
//   ShopIapCategoryItemView   one pack category: title and its pack slots.
// Template fields name the children (see content/Templates/Shop/).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shop/ShopData.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
class GameData;
}
namespace Pebblefen::Rewards {
class BuyButtonUGUI;
class ITileClickHandler;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Shop {

// What the widgets use, handed down by the screen.
struct ShopViewServices {
    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<Core::ILocalizedTextProvider> texts;
    std::shared_ptr<Data::GameData> gameData;
    std::shared_ptr<Framework::Core::ITimeProvider> time;
    std::shared_ptr<Framework::Core::INumberFormatter> formatter;
    std::shared_ptr<Rewards::ITileClickHandler> tileClicks;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo;  // the pictures of offer lines

    std::string Text(const std::string& key) const;
    // The text of `key` as a format with one argument ("Ends in {0}").
    std::string TextWith(const std::string& key, const std::string& arg) const;
};

class ShopItemItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> QtyRemainingText;
    Engine::Ref<Engine::Image> ItemImage;
    Engine::Ref<Rewards::BuyButtonUGUI> BuyButton;
    Engine::Ref<Engine::CanvasGroup> ItemCanvasGroup;
    Engine::Ref<Engine::Button> ItemButton;

    void Bind(const ShopItem& item, const ShopViewServices& services);
    void BuyItem();
    void UpdateQty(int quantity);
    void UpdateCost(int cost);
    void OnItemClicked();
    const ShopItem& Item() const { return item_; }

    void Awake() override;

private:
    void ShowQty();

    ShopItem item_;
    ShopViewServices services_;
};

class ShopCategoryItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> CategoryTitleText;
    Engine::Ref<Engine::Text> TimeRemainingText;
    Engine::Ref<Engine::Text> ChoicesRemainingText;
    Engine::Ref<Rewards::BuyButtonUGUI> RefreshButton;
    Engine::Ref<Rewards::BuyButtonUGUI> AdRefreshButton;
    Engine::Ref<Engine::GameObject> ExpirySection;
    std::vector<Engine::Ref<ShopItemItemView>> ItemSlots;

    void Bind(const ShopCategoryItem& category, const ShopViewServices& services);
    void UpdateTimer();
    void RefreshNow(bool isAdWatched);
    const ShopCategoryItem& Category() const { return category_; }

    void Update() override;

private:
    ShopCategoryItem category_;
    ShopViewServices services_;
    bool bound_ = false;
    double sinceTick_ = 0;
};

class ShopIapItemItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> ItemIcon;
    Engine::Ref<Engine::Text> PriceLabelText;
    Engine::Ref<Engine::Text> QuantityText;
    Engine::Ref<Engine::Button> BuyButton;

    void Bind(const ShopPack& pack, const ShopViewServices& services);
    void BuyPack();
    const ShopPack& Pack() const { return pack_; }

    void Awake() override;

private:
    ShopPack pack_;
    ShopViewServices services_;
};

class ShopIapCategoryItemView final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> CategoryTitleText;
    std::vector<Engine::Ref<ShopIapItemItemView>> ItemSlots;

    void Bind(const ShopPackCategoryItem& category, const ShopViewServices& services);
};

}  // namespace Pebblefen::Shop
