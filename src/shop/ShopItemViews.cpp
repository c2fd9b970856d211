/*
 * Fills the shop screen's widgets from display records and turns taps and finished payments into
 * signals. Item, pack and item-category widgets keep a copy of their record, because buttons,
 * timers and late pictures read it after Bind has returned. The category widgets work with a fixed
 * set of slots, bind one record to each and hide the slots left over. Stock and price are not
 * worked out here: a purchase signal carries two callbacks through which the new values come back
 * to the item.
 */
#include "shop/ShopItemViews.h"

#include <chrono>

#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/ScreenPoints.h"
#include "shop/ShopPackCommand.h"
#include "shop/ShopSignals.h"

namespace Pebblefen::Shop {

// The strings are the names under which a template sets these members, so renaming one here means
// changing the templates as well. The same holds for the registrations below.
PF_COMPONENT(ShopItemItemView, "ShopItemItemView",
             .Field("QtyRemainingText", &ShopItemItemView::QtyRemainingText)
                 .Field("ItemImage", &ShopItemItemView::ItemImage)
                 .Field("BuyButton", &ShopItemItemView::BuyButton)
                 .Field("ItemCanvasGroup", &ShopItemItemView::ItemCanvasGroup)
                 .Field("ItemButton", &ShopItemItemView::ItemButton));
PF_COMPONENT(ShopCategoryItemView, "ShopCategoryItemView",
             .Field("CategoryTitleText", &ShopCategoryItemView::CategoryTitleText)
                 .Field("TimeRemainingText", &ShopCategoryItemView::TimeRemainingText)
                 .Field("ChoicesRemainingText", &ShopCategoryItemView::ChoicesRemainingText)
                 .Field("RefreshButton", &ShopCategoryItemView::RefreshButton)
                 .Field("AdRefreshButton", &ShopCategoryItemView::AdRefreshButton)
                 .Field("ExpirySection", &ShopCategoryItemView::ExpirySection)
                 .Field("ItemSlots", &ShopCategoryItemView::ItemSlots));
PF_COMPONENT(ShopIapItemItemView, "ShopIapItemItemView",
             .Field("ItemIcon", &ShopIapItemItemView::ItemIcon)
                 .Field("PriceLabelText", &ShopIapItemItemView::PriceLabelText)
                 .Field("QuantityText", &ShopIapItemItemView::QuantityText)
                 .Field("BuyButton", &ShopIapItemItemView::BuyButton));
PF_COMPONENT(ShopIapCategoryItemView, "ShopIapCategoryItemView",
             .Field("CategoryTitleText", &ShopIapCategoryItemView::CategoryTitleText)
                 .Field("ItemSlots", &ShopIapCategoryItemView::ItemSlots));

std::string ShopViewServices::Text(const std::string& key) const { return texts ? texts->GetLocalString(key) : key; }

// Without a text provider the key itself is shown, followed by the argument: "ENDS_IN" with "5m"
// gives "ENDS_IN 5m".
std::string ShopViewServices::TextWith(const std::string& key, const std::string& arg) const {
    return texts ? texts->GetFormattedLocalString(key, arg) : key + " " + arg;
}

namespace {

void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
    if (auto* t = ref.Get()) t->text = text;
}

// Switches the object that owns the component, so the whole child appears or disappears and not
// just that component. The overload below takes the object itself.
template <class T>
void Show(const Engine::Ref<T>& ref, bool shown) {
    if (auto* c = ref.Get())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}

void Show(const Engine::Ref<Engine::GameObject>& ref, bool shown) {
    if (auto* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

// ---- One item ---------------------------------------------------------------------------------

void ShopItemItemView::Awake() {
    // The listener is added here and not in Bind, which can run many times and would add another
    // one each time. It reads item_ when tapped, so it follows the latest Bind.
    if (auto* button = ItemButton.Get()) button->onClick.AddListener([this] { OnItemClicked(); }, Lifetime());
}

// May be called again to show another item in the same widget. item_ and services_ are stored
// first because the callbacks set up below read them.
void ShopItemItemView::Bind(const ShopItem& item, const ShopViewServices& services) {
    item_ = item;
    services_ = services;
    if (auto* image = ItemImage.Get(); image && services_.gameData) {
        std::weak_ptr<void> alive = Lifetime();
        const Data::TileType type = item.Type;
        const int level = item.Level;
        image->sprite = services_.gameData->GetMergeTileOrPlaceholder(
            type, level, [this, alive, type, level](const std::string& sprite) {
                // The picture may arrive after the widget has gone or has been bound to another
                // item. The lifetime is tested first, since the members must not be read once it
                // has expired. Type and level then tell whether the picture still belongs here:
                // one requested for level 3 is dropped if the widget shows level 4 by then.
                if (alive.expired() || item_.Type != type || item_.Level != level) return;
                if (auto* late = ItemImage.Get()) late->sprite = sprite;
            });
    }
    if (auto* buy = BuyButton.Get()) {
        Rewards::BuyButtonData data;
        data.Currency = item.Currency;
        data.Amount = static_cast<float>(item.Cost);
        data.Reason = "ShopItem";
        data.PlacementType = "StoreItem";
        data.EnableInsufficientFundsCheck = true;
        std::weak_ptr<void> alive = Lifetime();
        // The purchase signal is fired from the button's success callback, so payment comes before
        // BuyItem. The weak pointer lets the button hold this callback without keeping the widget
        // alive.
        data.OnBuySuccess = [this, alive] {
            if (!alive.expired()) BuyItem();
        };
        buy->Bind(std::move(data));
    }
    ShowQty();
}

// The number and the text are joined without a space, so the localized text has to bring its own.
// At 3 the item is opaque and can be bought; at 0 it is half transparent and its buy button is
// hidden.
void ShopItemItemView::ShowQty() {
    SetText(QtyRemainingText, std::to_string(item_.QtyRemaining) + services_.Text("SHOP_LEFT"));
    if (auto* group = ItemCanvasGroup.Get()) group->alpha = item_.QtyRemaining < 1 ? 0.5f : 1.0f;
    Show(BuyButton, item_.QtyRemaining > 0);
}

void ShopItemItemView::BuyItem() {
    if (!services_.signals || !services_.signals->IsDeclared<ShopPurchaseSignal>()) {
        Engine::Log::Error("[ShopItemItemView] no shop hears the purchase of " + Data::ToString(item_.Type));
        return;
    }
    // The button has already taken the payment, so the signal names the currency but sets no cost.
    // Each call buys a single unit.
    ShopPurchaseSignal purchase;
    purchase.ShopId = item_.ShopId;
    purchase.CategoryName = item_.ShopCategory;
    purchase.Currency = item_.Currency;
    purchase.ItemId = {item_.Type, item_.Level};
    purchase.Qty = 1;
    // If no screen centre can be found, ItemPosition keeps its default value.
    if (auto* owner = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*owner)) purchase.ItemPosition = {at->x, at->y, 0};
    purchase.DoesPriceIncrease = item_.DoesPriceIncrease;
    std::weak_ptr<void> alive = Lifetime();
    // The listener answers through this callback and the next one. Both check the lifetime,
    // because the listener may keep them longer than the widget exists.
    purchase.UpdateQty = [this, alive](int quantity) {
        if (!alive.expired()) UpdateQty(quantity);
    };
    purchase.UpdateCost = [this, alive](int cost) {
        if (!alive.expired()) UpdateCost(cost);
    };
    services_.signals->Fire(purchase);
}

// Changes the stock alone instead of binding again, so the picture is not requested anew and the
// buy button keeps its callback.
void ShopItemItemView::UpdateQty(int quantity) {
    item_.QtyRemaining = quantity;
    ShowQty();
}

// Both places must change together: item_ holds the record that Item() hands out, while the button
// has its own amount, set in Bind.
void ShopItemItemView::UpdateCost(int cost) {
    item_.Cost = cost;
    if (auto* buy = BuyButton.Get()) buy->UpdateAmount(static_cast<float>(cost));
}

void ShopItemItemView::OnItemClicked() {
    if (services_.tileClicks) services_.tileClicks->Click(item_.Type, item_.Level, 0);
}

// ---- One category -----------------------------------------------------------------------------

void ShopCategoryItemView::Bind(const ShopCategoryItem& category, const ShopViewServices& services) {
    category_ = category;
    services_ = services;
    // Update can run before the first Bind, while category_ is still empty; this flag keeps the
    // timer idle until then.
    bound_ = true;
    SetText(CategoryTitleText, category.Title);
    SetText(ChoicesRemainingText, category.HasChoiceCount ? category.ChoicesRemaining : std::string());
    Show(ExpirySection, category.HasExpiry);
    std::weak_ptr<void> alive = Lifetime();
    // Gems and ads have a button each here, so both kinds of refresh can be on offer at once. Each
    // button is bound even when hidden, and its success callback tells RefreshNow how the refresh
    // was paid for.
    if (auto* refresh = RefreshButton.Get()) {
        Show(RefreshButton, category.AllowGemRefreshRush);
        Rewards::BuyButtonData data;
        data.Currency = Rewards::BuyButtonData::Gems;
        data.Amount = static_cast<float>(category.GemRefreshCost);
        data.EnableInsufficientFundsCheck = true;
        data.ConfirmSpend = true;
        data.ConfirmSpendTitle = services_.Text("CONFIRM_RUSH_REFRESH_TITLE");
        data.ConfirmSpendDescription = services_.Text("CONFIRM_RUSH_REFRESH_DESCRIPTION");
        data.Reason = "RushRefreshShop";
        data.OnBuySuccess = [this, alive] {
            if (!alive.expired()) RefreshNow(false);
        };
        refresh->Bind(std::move(data));
    }
    if (auto* ad = AdRefreshButton.Get()) {
        Show(AdRefreshButton, category.AllowAdRefreshRush);
        Rewards::BuyButtonData data;
        data.Currency = Rewards::BuyButtonData::Ad;
        data.Reason = "RushRefreshShop";
        data.PlacementType = "RefreshShop";
        data.OnBuySuccess = [this, alive] {
            if (!alive.expired()) RefreshNow(true);
        };
        ad->Bind(std::move(data));
    }
    UpdateTimer();
    // Slot i shows item i. The number of slots comes from the template, so with 6 slots and 4
    // items the last two are hidden, while items beyond the last slot are not shown. Slots are
    // switched on before they are bound.
    for (std::size_t i = 0; i < ItemSlots.size(); ++i) {
        auto* slot = ItemSlots[i].Get();
        if (!slot) continue;
        const bool used = i < category.ShopItems.size();
        if (auto* owner = slot->Owner()) owner->SetActive(used);
        if (used) slot->Bind(category.ShopItems[i], services_);
    }
}

// Works out the text from the current time on each call, so a late or skipped tick does not add up
// to an error. A category without expiry gets an empty text; without a time provider the old text
// stays.
void ShopCategoryItemView::UpdateTimer() {
    if (!bound_ || !services_.time) return;
    std::string text;
    if (category_.HasExpiry) {
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(services_.time->Now());
        // A category whose time has passed shows zero, not a negative duration, until a new record
        // is bound.
        const auto left = std::max(ShopSpan{0}, category_.TimeRemaining(now));
        const auto span = std::chrono::duration_cast<Framework::Core::TimeSpan>(left);
        text = services_.Text("REFRESH_IN") + ": " +
               (services_.formatter ? services_.formatter->FormatDuration(span)
                                    : std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count()));
    }
    SetText(TimeRemainingText, text);
}

void ShopCategoryItemView::Update() {
    // The timer ticks once a second while the category is on screen.
    sinceTick_ += GetRuntime().GetTime().deltaTime;
    if (sinceTick_ < 1) return;
    // The part above one second is dropped: frames of 0.6 s tick at 1.2 s and start again from 0.
    // This affects only how often the text is redrawn, since the time left is read from the clock.
    sinceTick_ = 0;
    UpdateTimer();
}

// The category is identified by its shop and its title, so the title in the signal must be the one
// from the bound record.
void ShopCategoryItemView::RefreshNow(bool isAdWatched) {
    if (services_.signals)
        services_.signals->Fire(ShopRushRefreshSignal{category_.ShopId, category_.Title, isAdWatched});
}

// ---- Currency packs ---------------------------------------------------------------------------

void ShopIapItemItemView::Awake() {
    // Added once; BuyPack reads pack_ at the moment of the tap and so buys the pack bound last.
    if (auto* button = BuyButton.Get()) button->onClick.AddListener([this] { BuyPack(); }, Lifetime());
}

// For a pack that is not a store product the price is cut to a whole number, and any currency
// other than "Coins" is labelled as gems. A price of 50 in "Coins" shows "50 " and the COINS text.
void ShopIapItemItemView::Bind(const ShopPack& pack, const ShopViewServices& services) {
    pack_ = pack;
    services_ = services;
    if (auto* icon = ItemIcon.Get()) icon->sprite = pack.ItemIcon;
    // A store product shows the store's price; a pack for gems or coins its amount and currency.
    SetText(PriceLabelText, pack.IsIAP ? pack.PriceLabel
                                       : std::to_string(static_cast<int>(pack.Price)) + " " +
                                             services_.Text(pack.PriceCurrency == "Coins" ? "COINS" : "GEMS"));
    SetText(QuantityText, std::to_string(pack.Quantity));
}

// Unlike an item for sale, a pack takes no payment here: the tap only names the product, shop and
// category, and whoever hears the signal does the rest.
void ShopIapItemItemView::BuyPack() {
    if (services_.signals)
        services_.signals->Fire(ShopPackPurchaseSignal{pack_.ProductId, pack_.ShopId, pack_.ShopCategory});
}

// Keeps neither the record nor the services, since this widget has no timer or button of its own;
// each slot stores what it needs.
void ShopIapCategoryItemView::Bind(const ShopPackCategoryItem& category, const ShopViewServices& services) {
    SetText(CategoryTitleText, category.Title);
    for (std::size_t i = 0; i < ItemSlots.size(); ++i) {
        auto* slot = ItemSlots[i].Get();
        if (!slot) continue;
        const bool used = i < category.ShopItems.size();
        if (auto* owner = slot->Owner()) owner->SetActive(used);
        if (used) slot->Bind(category.ShopItems[i], services);
    }
}

}  // namespace Pebblefen::Shop
