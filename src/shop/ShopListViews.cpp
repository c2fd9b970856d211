/*
 * Shows item and pack categories as grids whose cells are created on demand from a template
 * address. A category's Bind makes or reuses cells, binds the active ones in order and then lays
 * them out; the order matters, because both later steps look at active cells only. Items report
 * purchases by signal and get stock and price back through callbacks, while a category signals an
 * early refresh. For ad payments adWatched_ carries the reward from the ad to its closing, and
 * Bind clears it.
 */
#include "shop/ShopListViews.h"

#include <algorithm>
#include <chrono>

#include "data/GameData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/ScreenPoints.h"
#include "shop/ShopPackCommand.h"
#include "shop/ShopSignals.h"

namespace Pebblefen::Shop {

// The strings are the names by which templates set these members and must stay in step with them.
PF_COMPONENT(ShopItemView, "ShopItemView",
             .Field("ItemImage", &ShopItemView::ItemImage)
                 .Field("QtyText", &ShopItemView::QtyText)
                 .Field("BuyButton", &ShopItemView::BuyButton)
                 .Field("ItemButton", &ShopItemView::ItemButton)
                 .Field("Background", &ShopItemView::Background));
// ItemTemplate is the address from which cells are made and ItemsPerRow the width of the grid, so
// a template can change both without a change in the code.
PF_COMPONENT(ShopCategoryView, "ShopCategoryView",
             .Field("CategoryTitleText", &ShopCategoryView::CategoryTitleText)
                 .Field("TimeRemainingText", &ShopCategoryView::TimeRemainingText)
                 .Field("ChoicesRemainingText", &ShopCategoryView::ChoicesRemainingText)
                 .Field("RefreshButton", &ShopCategoryView::RefreshButton)
                 .Field("ExpirySection", &ShopCategoryView::ExpirySection)
                 .Field("ItemsContainer", &ShopCategoryView::ItemsContainer)
                 .Field("ItemTemplate", &ShopCategoryView::ItemTemplate)
                 .Field("ItemsPerRow", &ShopCategoryView::ItemsPerRow));
PF_COMPONENT(ShopIapItemView, "ShopIapItemView",
             .Field("ItemIcon", &ShopIapItemView::ItemIcon)
                 .Field("PriceLabelText", &ShopIapItemView::PriceLabelText)
                 .Field("QuantityText", &ShopIapItemView::QuantityText)
                 .Field("BuyButton", &ShopIapItemView::BuyButton));
PF_COMPONENT(ShopIapCategoryView, "ShopIapCategoryView",
             .Field("CategoryTitleText", &ShopIapCategoryView::CategoryTitleText)
                 .Field("ItemsContainer", &ShopIapCategoryView::ItemsContainer)
                 .Field("ItemTemplate", &ShopIapCategoryView::ItemTemplate)
                 .Field("ItemsPerRow", &ShopIapCategoryView::ItemsPerRow));

namespace {

void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
    if (auto* t = ref.Get()) t->text = text;
}

// Makes `count` cells from `address` under `container`, reusing those already made; the spare
// ones are hidden.
void EnsureCells(std::vector<Engine::GameObject*>& cells, Engine::GameObject* container, const std::string& address,
                 std::size_t count, Engine::Runtime& runtime) {
    // Without a container or an address nothing is created and existing cells keep their state.
    if (!container || address.empty()) return;
    while (cells.size() < count) cells.push_back(&runtime.Scenes().Instantiate(address, container));
    // Cells are hidden, not destroyed, so the list only ever grows. After a category of 5 items,
    // one of 3 reuses the first three and hides the other two. The list holds plain pointers, so a
    // cell must not be destroyed elsewhere while it is in it.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->SetActive(i < count);
}

// Index i of the result matches item i only if each active cell has the View component on its own
// object, so the item template must carry it there. A cell without it is skipped and the later
// views move up by one.
template <class View>
std::vector<View*> ViewsOf(const std::vector<Engine::GameObject*>& cells) {
    std::vector<View*> out;
    for (auto* cell : cells)
        if (cell->ActiveSelf())
            if (auto* view = cell->GetComponent<View>()) out.push_back(view);
    return out;
}

}  // namespace

// Places the active children in rows from the top, sets the container's height to fit and returns
// it. With 7 cells of 100 by 120, 3 per row and a gap of 12, a row is 324 wide, the columns sit at
// x = -112, 0 and 112, and the 3 rows need a height of 384.
float LayOutRows(Engine::GameObject& container, int perRow, float gap) {
    // Keeps the divisor at one or more, as the column and row below are found by dividing by
    // perRow.
    perRow = std::max(1, perRow);
    std::vector<Engine::GameObject*> shown;
    for (const auto& child : container.Children())
        if (child->ActiveSelf()) shown.push_back(child.get());
    // An empty grid needs its own exit: there is no first cell to measure, and the container must
    // give up the height of its earlier content.
    if (shown.empty()) {
        container.GetTransform().sizeDelta.y = 0;
        return 0;
    }
    // The first active child sets the size for all, so the cells are expected to be equally large.
    // Any other active child of the container would take up a place in the grid too.
    const auto cell = shown.front()->GetTransform().sizeDelta;
    // The width is that of a full row even if the last one is shorter, so the cells of a short row
    // line up with the columns above instead of being centred.
    const float rowWidth = static_cast<float>(perRow) * cell.x + static_cast<float>(perRow - 1) * gap;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        auto& rect = shown[i]->GetTransform();
        rect.anchoredPosition.x = -rowWidth / 2 + cell.x / 2 + static_cast<float>(column) * (cell.x + gap);
        rect.anchoredPosition.y = -static_cast<float>(row) * (cell.y + gap);
    }
    // Rounds up, so a partly filled row counts in full: 7 cells at 3 per row give (7 + 2) / 3 = 3
    // rows.
    const int rows = (static_cast<int>(shown.size()) + perRow - 1) / perRow;
    const float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap;
    container.GetTransform().sizeDelta.y = height;
    return height;
}

// ---- One item ---------------------------------------------------------------------------------

void ShopItemView::Awake() {
    // Set up once per cell; cells are reused for other items, and the listener reads whichever
    // item_ is current.
    if (auto* button = ItemButton.Get()) button->onClick.AddListener([this] { OnItemClicked(); }, Lifetime());
}

void ShopItemView::Bind(const ShopItem& item, const ShopViewServices& services) {
    item_ = item;
    services_ = services;
    // A reused cell must not carry an ad reward from its former item over to the new one.
    adWatched_ = false;
    if (auto* image = ItemImage.Get(); image && services_.gameData) {
        std::weak_ptr<void> alive = Lifetime();
        const Data::TileType type = item.Type;
        const int level = item.Level;
        image->sprite = services_.gameData->GetMergeTileOrPlaceholder(
            type, level, [this, alive, type, level](const std::string& sprite) {
                // Cells are reused, so a picture that loads slowly may find another item here. It
                // is used only if the widget still exists and shows the same type and level; the
                // lifetime comes first because it guards the member reads.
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
        // Taken as a copy for the callback, which then goes by the currency the button was bound
        // with.
        const bool byAd = item.Currency == Rewards::BuyButtonData::Ad;
        data.OnBuySuccess = [this, alive, byAd] {
            if (alive.expired()) return;
            // The button reports a watched ad once it has closed.
            if (byAd) {
                // The order matters: AdClosed does nothing unless adWatched_ is set, so the reward
                // has to be reported before the closing.
                AdRewarded();
                AdClosed();
            } else {
                BuyItem();
            }
        };
        buy->Bind(std::move(data));
    }
    // Comes last because it may hide the buy button and reads both item_ and services_, which must
    // be those of the new item.
    QtyUpdated();
}

// Derives everything that depends on the stock in one place, so Bind and UpdateQty cannot
// disagree. At 0 the background takes OutOfStockColor and the buy button's object is switched off,
// which leaves the item itself visible and open to taps.
void ShopItemView::QtyUpdated() {
    hasStock_ = item_.QtyRemaining > 0;
    itemColor_ = hasStock_ ? Engine::Color::White() : OutOfStockColor;
    SetText(QtyText, std::to_string(item_.QtyRemaining) + services_.Text("SHOP_LEFT"));
    if (auto* background = Background.Get()) background->color = itemColor_;
    if (auto* buy = BuyButton.Get())
        if (auto* owner = buy->Owner()) owner->SetActive(hasStock_);
}

void ShopItemView::BuyItem() {
    if (!services_.signals || !services_.signals->IsDeclared<ShopPurchaseSignal>()) {
        Engine::Log::Error("[ShopItemView] no shop hears the purchase of " + Data::ToString(item_.Type));
        return;
    }
    // The record's own shop, category, type and level identify what was bought. No cost is set,
    // because the buy button has handled the payment before this point.
    ShopPurchaseSignal purchase;
    purchase.ShopId = item_.ShopId;
    purchase.CategoryName = item_.ShopCategory;
    purchase.Currency = item_.Currency;
    purchase.ItemId = {item_.Type, item_.Level};
    purchase.Qty = 1;
    if (auto* owner = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*owner)) purchase.ItemPosition = {at->x, at->y, 0};
    purchase.DoesPriceIncrease = item_.DoesPriceIncrease;
    std::weak_ptr<void> alive = Lifetime();
    // Both callbacks capture the lifetime weakly, so a listener may hold them after the cell has
    // gone and calling them then does nothing.
    purchase.UpdateQty = [this, alive](int quantity) {
        if (!alive.expired()) UpdateQty(quantity);
    };
    purchase.UpdateCost = [this, alive](int cost) {
        if (!alive.expired()) UpdateCost(cost);
    };
    services_.signals->Fire(purchase);
}

void ShopItemView::AdClosed() {
    if (!adWatched_) return;
    // Cleared before the purchase is fired, so one watched ad pays for one item even if AdClosed
    // is called again.
    adWatched_ = false;
    BuyItem();
}

// The quantity is the new total, not a difference: with 3 left, a call with 2 shows 2.
void ShopItemView::UpdateQty(int quantity) {
    item_.QtyRemaining = quantity;
    QtyUpdated();
}

void ShopItemView::UpdateCost(int cost) {
    item_.Cost = cost;
    if (auto* buy = BuyButton.Get()) buy->UpdateAmount(static_cast<float>(cost));
}

void ShopItemView::OnItemClicked() {
    if (services_.tileClicks) services_.tileClicks->Click(item_.Type, item_.Level, 0);
}

// ---- One category -----------------------------------------------------------------------------

void ShopCategoryView::Bind(const ShopCategoryItem& category, const ShopViewServices& services) {
    category_ = category;
    services_ = services;
    bound_ = true;
    // A reward from the category shown before must not mark a later gem refresh as paid by an ad.
    adWatched_ = false;
    SetText(CategoryTitleText, category.Title);
    SetText(ChoicesRemainingText, category.HasChoiceCount ? category.ChoicesRemaining : std::string());
    if (auto* expiry = ExpirySection.Get()) expiry->SetActive(category.HasExpiry);
    if (auto* refresh = RefreshButton.Get()) {
        if (auto* owner = refresh->Owner())
            owner->SetActive(category.AllowGemRefreshRush || category.AllowAdRefreshRush);
        Rewards::BuyButtonData data;
        std::weak_ptr<void> alive = Lifetime();
        // One button serves both kinds of refresh and gems take precedence: if both are allowed,
        // the player is offered the gem refresh with its confirmation. If neither is allowed, the
        // button is hidden by the check above.
        if (category.AllowGemRefreshRush) {
            data.Currency = Rewards::BuyButtonData::Gems;
            data.Amount = static_cast<float>(category.GemRefreshCost);
            data.EnableInsufficientFundsCheck = true;
            data.ConfirmSpend = true;
            data.ConfirmSpendTitle = services_.Text("CONFIRM_RUSH_REFRESH_TITLE");
            data.ConfirmSpendDescription = services_.Text("CONFIRM_RUSH_REFRESH_DESCRIPTION");
            // The gem path never sets adWatched_, so the signal sent by RefreshNow reports a
            // refresh without an ad.
            data.OnBuySuccess = [this, alive] {
                if (!alive.expired()) RefreshNow();
            };
        } else {
            data.Currency = Rewards::BuyButtonData::Ad;
            data.PlacementType = "RefreshShop";
            data.OnBuySuccess = [this, alive] {
                if (alive.expired()) return;
                AdRewarded();
                AdClosed();
            };
        }
        data.Reason = "RushRefreshShop";
        refresh->Bind(std::move(data));
    }
    UpdateTimer();
    // The cells have to exist and be switched on or off before Items() is read, as it returns the
    // views of active cells only.
    EnsureCells(cells_, ItemsContainer.Get(), ItemTemplate, category.ShopItems.size(), GetRuntime());
    auto views = Items();
    // Checks both lengths, because there may be fewer views than items, for example when the
    // container is missing.
    for (std::size_t i = 0; i < views.size() && i < category.ShopItems.size(); ++i)
        views[i]->Bind(category.ShopItems[i], services_);
    // Runs after the cells are switched, so hidden spare cells take no place and the container's
    // height fits the current items.
    if (auto* container = ItemsContainer.Get()) LayOutRows(*container, ItemsPerRow, 12);
}

std::vector<ShopItemView*> ShopCategoryView::Items() const { return ViewsOf<ShopItemView>(cells_); }

// Rebuilds the text from the current time on each call. Without an expiry or a time provider it
// becomes empty, which also removes the text of the category bound before.
void ShopCategoryView::UpdateTimer() {
    if (!bound_) return;
    timeRemaining_.clear();
    if (category_.HasExpiry && services_.time) {
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(services_.time->Now());
        // Holds the time left at zero once the expiry has passed, so no negative duration reaches
        // the text.
        const auto left = std::max(ShopSpan{0}, category_.TimeRemaining(now));
        const auto span = std::chrono::duration_cast<Framework::Core::TimeSpan>(left);
        // Without a formatter whole seconds are shown: 90.5 seconds left end in "90s".
        timeRemaining_ = services_.Text("REFRESH_IN") + ": " +
                         (services_.formatter
                              ? services_.formatter->FormatDuration(span)
                              : std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count()) + "s");
    }
    SetText(TimeRemainingText, timeRemaining_);
}

void ShopCategoryView::Update() {
    // The timer ticks once a second while the category is on screen.
    sinceTick_ += GetRuntime().GetTime().deltaTime;
    if (sinceTick_ < 1) return;
    // Starting again from 0 drops the overshoot of the last frame. The text stays right all the
    // same, because it comes from the clock and not from counted ticks.
    sinceTick_ = 0;
    UpdateTimer();
}

// Updates the kept record as well as the view, so Category() and the screen agree. With 4 items,
// indexes 0 to 3 are valid; others are ignored. If there is no view for the index, only the record
// changes.
void ShopCategoryView::UpdateItem(int index, int quantity) {
    if (index < 0 || index >= static_cast<int>(category_.ShopItems.size())) return;
    category_.ShopItems[static_cast<std::size_t>(index)].QtyRemaining = quantity;
    auto views = Items();
    if (index < static_cast<int>(views.size())) views[static_cast<std::size_t>(index)]->UpdateQty(quantity);
}

// How the refresh was paid for is read from adWatched_, not passed in, so callers must have it set
// correctly before the call.
void ShopCategoryView::RefreshNow() {
    Engine::Log::Info("[ShopCategoryView] rush refresh of " + category_.Title);
    if (services_.signals)
        services_.signals->Fire(ShopRushRefreshSignal{category_.ShopId, category_.Title, adWatched_});
}

void ShopCategoryView::AdClosed() {
    if (!adWatched_) return;
    // The flag is cleared only afterwards, since RefreshNow copies it into the signal; clearing it
    // first would report a refresh without an ad.
    RefreshNow();
    adWatched_ = false;
}

// ---- Currency packs ---------------------------------------------------------------------------

void ShopIapItemView::Awake() {
    // One listener per cell is enough: it reads pack_ at the tap and so follows each new Bind.
    if (auto* button = BuyButton.Get()) button->onClick.AddListener([this] { BuyPack(); }, Lifetime());
}

// A price outside the store is cut to a whole number, and "Coins" is the one currency with its own
// label; any other shows as gems.
void ShopIapItemView::Bind(const ShopPack& pack, const ShopViewServices& services) {
    pack_ = pack;
    services_ = services;
    if (auto* icon = ItemIcon.Get()) icon->sprite = pack.ItemIcon;
    // A store product shows the store's price; a pack for gems or coins its amount and currency.
    SetText(PriceLabelText, pack.IsIAP ? pack.PriceLabel
                                       : std::to_string(static_cast<int>(pack.Price)) + " " +
                                             services_.Text(pack.PriceCurrency == "Coins" ? "COINS" : "GEMS"));
    SetText(QuantityText, std::to_string(pack.Quantity));
}

// Only announces the wish to buy. Neither the price nor a payment is part of the signal, so its
// listener has to find the pack by product, shop and category.
void ShopIapItemView::BuyPack() {
    if (services_.signals)
        services_.signals->Fire(ShopPackPurchaseSignal{pack_.ProductId, pack_.ShopId, pack_.ShopCategory});
}

// Follows the same order as the item category: cells, then views, then layout. Nothing is stored
// here apart from the cells, as each pack view keeps its own record and services.
void ShopIapCategoryView::Bind(const ShopPackCategoryItem& category, const ShopViewServices& services) {
    SetText(CategoryTitleText, category.Title);
    EnsureCells(cells_, ItemsContainer.Get(), ItemTemplate, category.ShopItems.size(), GetRuntime());
    auto views = Items();
    for (std::size_t i = 0; i < views.size() && i < category.ShopItems.size(); ++i)
        views[i]->Bind(category.ShopItems[i], services);
    if (auto* container = ItemsContainer.Get()) LayOutRows(*container, ItemsPerRow, 16);
}

// The list is built anew on each call and covers the active cells, so it should be fetched again
// after a Bind.
std::vector<ShopIapItemView*> ShopIapCategoryView::Items() const { return ViewsOf<ShopIapItemView>(cells_); }

}  // namespace Pebblefen::Shop
