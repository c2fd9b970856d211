/*
 * Shows a store as one scrolling list and keeps it current while it is open. Construct and
 * Initialize may come in either order; SetUp runs once both are done, subscribes, and asks for a
 * refresh. SetData then copies the store's data, binds the category and pack cells, and starts
 * PopulateOffers, which builds the offer strip on its own because the art loads asynchronously.
 * StackList positions everything by hand, so each change to what is visible or how tall it is must
 * end in a call to it. Callbacks handed to other objects hold the view's Lifetime weakly and do
 * nothing once it has expired.
 */
#include "shop/ShopView.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyType.h"
#include "data/GameData.h"
#include "data/offers/OfferData.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/ui/IViewDisplayManager.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewChildren.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardSignals.h"
#include "shop/DisplayShopCommand.h"
#include "shop/IOfferCatalog.h"
#include "shop/IShopProductCatalog.h"
#include "shop/OfferCarouselView.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/ShopListViews.h"
#include "shop/ShopOfferItemView.h"
#include "shop/ShopOfferStrip.h"
#include "shop/StarterPackView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Shop {

PF_SIGNAL_VIEW(ShopView, ShopView::Name,
               .Field("ListContent", &ShopView::ListContent)
                   .Field("OffersSection", &ShopView::OffersSection)
                   .Field("OffersContainer", &ShopView::OffersContainer)
                   .Field("OfferCarousel", &ShopView::OfferCarousel)
                   .Field("CategoryTemplate", &ShopView::CategoryTemplate)
                   .Field("IapCategoryTemplate", &ShopView::IapCategoryTemplate)
                   .Field("OfferCardTemplate", &ShopView::OfferCardTemplate));

namespace {

// Succeeds only when the whole text is one integer: "12" reads, while "", "12a", " 12" and "+12"
// do not. For "12a" the leading 12 has already been written to `out` when false is returned, so
// callers must go by the result and not by the value.
bool ReadInt(const std::string& text, int& out) {
    const auto* first = text.data();
    const auto* last = first + text.size();
    const auto result = std::from_chars(first, last, out);
    return result.ec == std::errc() && result.ptr == last;
}

// Makes `count` cells from `address` under `container`, reusing those already made.
void EnsureCells(std::vector<Engine::GameObject*>& cells, Engine::GameObject* container, const std::string& address,
                 std::size_t count, Engine::Runtime& runtime) {
    // Without a parent or a template address no cell is made, and the lists simply stay empty.
    if (!container || address.empty()) return;
    while (cells.size() < count) cells.push_back(&runtime.Scenes().Instantiate(address, container));
    // Cells are never destroyed, only hidden: with five made and three needed, the last two go
    // inactive and wait for a longer list.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->SetActive(i < count);
}

// Hidden cells and cells without a View are skipped. Callers pair the result with their data by
// index, which holds as long as each active cell's template carries the View.
template <class View>
std::vector<View*> ViewsOf(const std::vector<Engine::GameObject*>& cells) {
    std::vector<View*> out;
    for (auto* cell : cells)
        if (cell->ActiveSelf())
            if (auto* view = cell->GetComponent<View>()) out.push_back(view);
    return out;
}

}  // namespace

void ShopView::Construct(std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Data::GameData> gameData,
                         std::shared_ptr<Framework::Core::ITimeProvider> time,
                         Di::Optional<Framework::Core::INumberFormatter> formatter,
                         Di::Optional<Rewards::ITileClickHandler> tileClicks,
                         std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                         std::shared_ptr<Di::SignalBus> signals,
                         std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener,
                         Di::Optional<IOfferCatalog> offerCatalog, Di::Optional<IShopProductCatalog> products,
                         Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                         Di::Optional<Async::Scheduler> scheduler, Di::Optional<Rewards::RewardInfo> rewardInfo) {
    // `signals` is copied here because the base class still needs it below, where it is moved
    // away; the services must therefore be filled before the base Construct call.
    services_ = {signals, std::move(texts), std::move(gameData), std::move(time), formatter, tileClicks, rewardInfo};
    offerCatalog_ = offerCatalog;
    products_ = products;
    analytics_ = analytics;
    scheduler_ = scheduler;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
    // Does its work here only if Initialize has already run; otherwise the call at the end of
    // Initialize does it.
    SetUp();
}

void ShopView::Initialize() {
    Ui::SignalView::Initialize();
    if (auto* close = Framework::Ui::ChildComponent<Engine::Button>(*this, "Window/btnClose"))
        close->onClick.AddListener([this] { CloseButton(); }, Lifetime());
    initialized_ = true;
    SetUp();
}

void ShopView::SetUp() {
    // Once the view is in its tree and has its services, whichever comes last.
    if (setUp_ || !initialized_ || !Signals()) return;
    // Set before anything is fired, so set-up cannot run a second time from within its own
    // signals.
    setUp_ = true;
    // Listening starts before RequestRefresh, so category updates fired in answer to the refresh
    // find a listener.
    Hear();
    OffersAvailable = false;
    if (auto* section = OffersSection.Get()) section->SetActive(false);
    if (auto* scroll = Framework::Ui::ChildComponent<Engine::ScrollRect>(*this, "Window/Scroll"))
        scroll->SetNormalizedPosition({0, 0});
    RequestRefresh();
}

// May be called repeatedly: each subscription is made only if it is not active yet, and the
// carousel handler only while scrollHandler_ is 0. SetData calls it again, which picks up a signal
// or carousel that was not there at set-up. Signals the bus does not declare are passed over.
void ShopView::Hear() {
    auto* bus = Signals();
    if (!bus) return;
    if (!categoryUpdates_.Active() && bus->IsDeclared<UpdateCategorySignal>())
        categoryUpdates_ = bus->Subscribe<UpdateCategorySignal>(
            [this](const UpdateCategorySignal& s) { OnUpdateCategorySignal(s); }, *this);
    if (!overlayClicks_.Active() && bus->IsDeclared<Framework::Ui::SharedOverlayView::ClickOverlaySignal>())
        overlayClicks_ = bus->Subscribe<Framework::Ui::SharedOverlayView::ClickOverlaySignal>(
            [this](const Framework::Ui::SharedOverlayView::ClickOverlaySignal&) { OnOverlayClicked(); }, *this);
    if (auto* carousel = OfferCarousel.Get(); carousel && scrollHandler_ == 0) {
        // The carousel holds this handler, so the handler checks the view's lifetime before
        // touching `this`.
        std::weak_ptr<void> alive = Lifetime();
        scrollHandler_ = carousel->OnScrolled.Add([this, alive] {
            if (!alive.expired()) OfferScroll();
        });
    }
}

// Where the bus does not declare the display command, the view works without asking and shows
// whatever SetData is given.
void ShopView::RequestRefresh() {
    if (auto* bus = Signals(); bus && bus->IsDeclared<DisplayShopCommand::Signal>())
        bus->Fire(DisplayShopCommand::Signal{Data::BuildingId::GeneralShop, "Refresh", false, true});
}

// Takes a ShopData by value or through a shared_ptr. A null shared_ptr ends in the same error as a
// wrong type, and what was shown before stays untouched.
void ShopView::SetData(const std::any& any) {
    const auto* data = std::any_cast<ShopData>(&any);
    if (const auto* shared = std::any_cast<std::shared_ptr<ShopData>>(&any)) data = shared->get();
    if (!data) {
        Engine::Log::Error("ShopView was given no ShopData");
        return;
    }
    Hear();
    // A copy, so the view does not depend on the caller's object afterwards. Later category
    // updates change CategoryList only; storeData_ keeps the stock as it was displayed.
    storeData_ = *data;
    ShopTitle = data->Title;
    // The saved level counts from 0; the player counts shop levels from 1.
    ShopLevel = services_.Text("LEVEL") + " " + std::to_string(data->Level + 1);
    IsEnabled = data->IsEnabled;
    CategoryList = data->ShopCategoryItems;
    IapCategoryList = data->ShopPackCategoryItems;
    // The bottom bar clears its own shop badge when a shop is displayed; the shop does not fire
    // the bar's signal.
    if (auto* bus = Signals()) bus->Fire(Rewards::CurrencyVisibilitySignal{"Top"});
    BindLists();
    // The strip is built as a task tied to the view's lifetime, and the rest of the screen does
    // not wait for it. With no scheduler the strip is left unbuilt, and the warning is logged only
    // if there were offers to show.
    if (scheduler_)
        scheduler_->Start(PopulateOffers(storeData_->Offers, storeData_->OfferSaveData), Lifetime(),
                          "ShopView.PopulateOffers");
    else if (!storeData_->Offers.empty())
        Engine::Log::Warning("[ShopView] no scheduler: the store offers stay hidden");
    // The scroll is placed after BindLists, once the list has its new height, because the position
    // is a fraction of that list and not a distance.
    if (data->IsSaleFocused)
        ScrollToSaleItems();
    else if (auto* scroll = Framework::Ui::ChildComponent<Engine::ScrollRect>(*this, "Window/Scroll"))
        scroll->SetNormalizedPosition({0.5f, 1.0f});
    // Uses the cards known at this moment; ShowOfferCards resets the carousel again when a build
    // changes their number.
    if (auto* carousel = OfferCarousel.Get()) carousel->Reset(static_cast<int>(Offers.size()));
}

// Cells are made first, then bound, then stacked: StackList measures the item container of each
// bound category, so stacking earlier would use the heights of the previous data.
void ShopView::BindLists() {
    if (!Owner()) return;
    Framework::Ui::SetText(*this, "Window/Header/Title", ShopTitle);
    Framework::Ui::SetText(*this, "Window/Header/Level", ShopLevel);
    EnsureCells(categoryCells_, ListContent.Get(), CategoryTemplate, CategoryList.size(), GetRuntime());
    auto categories = CategoryViews();
    for (std::size_t i = 0; i < categories.size() && i < CategoryList.size(); ++i)
        categories[i]->Bind(CategoryList[i], services_);
    // Packs share the parent of the categories but keep their own cell list, so either kind can
    // grow without disturbing the other's reuse.
    EnsureCells(iapCategoryCells_, ListContent.Get(), IapCategoryTemplate, IapCategoryList.size(), GetRuntime());
    auto packs = IapCategoryViews();
    for (std::size_t i = 0; i < packs.size() && i < IapCategoryList.size(); ++i)
        packs[i]->Bind(IapCategoryList[i], services_);
    StackList();
}

std::vector<ShopCategoryView*> ShopView::CategoryViews() const { return ViewsOf<ShopCategoryView>(categoryCells_); }

std::vector<ShopIapCategoryView*> ShopView::IapCategoryViews() const {
    return ViewsOf<ShopIapCategoryView>(iapCategoryCells_);
}

// Walks down from the top with y going negative, and inactive objects take no room. For example, a
// strip 200 tall sits at -20 and the next object at -240. A category there with 300 of cells is
// 110 + 300 + 20 = 430 tall, which moves y to -690, so a list ending there gets a content height
// of 690.
void ShopView::StackList() {
    // The list: the offer strip, then each category as tall as its rows of cells, then the packs.
    constexpr float Gap = 20;
    constexpr float HeaderHeight = 110;  // a category's title and timer above its cells
    float y = -Gap;
    auto place = [&y](Engine::GameObject* object, float height) {
        if (!object || !object->ActiveSelf()) return;
        auto& rect = object->GetTransform();
        rect.anchoredPosition.y = y;
        rect.sizeDelta.y = height;
        y -= height + Gap;
    };
    // The strip keeps its own height; only its position changes.
    if (auto* section = OffersSection.Get()) place(section, section->GetTransform().sizeDelta.y);
    auto cellsHeight = [](Engine::GameObject* cells) { return cells ? cells->GetTransform().sizeDelta.y : 0.0f; };
    for (auto* view : CategoryViews())
        place(view->Owner(), HeaderHeight + cellsHeight(view->ItemsContainer.Get()) + Gap);
    // Pack categories have a header of 80 instead of 110, so 300 of cells makes them 400 tall.
    for (auto* view : IapCategoryViews())
        place(view->Owner(), HeaderHeight - 30 + cellsHeight(view->ItemsContainer.Get()) + Gap);
    if (auto* content = ListContent.Get()) content->GetTransform().sizeDelta.y = -y;
}

void ShopView::ScrollToSaleItems() {
    if (auto* scroll = Framework::Ui::ChildComponent<Engine::ScrollRect>(*this, "Window/Scroll"))
        scroll->SetNormalizedPosition({0.5f, SaleScrollPosition});
}

// Updates one category in place without rebinding the rest. The title is the key: an update whose
// title is not in the list is ignored, and if two categories shared a title only the first would
// change.
void ShopView::OnUpdateCategorySignal(const UpdateCategorySignal& signal) {
    auto it = std::find_if(CategoryList.begin(), CategoryList.end(),
                           [&signal](const ShopCategoryItem& c) { return c.Title == signal.Item.Title; });
    if (it == CategoryList.end()) return;
    auto* scroll = Framework::Ui::ChildComponent<Engine::ScrollRect>(*this, "Window/Scroll");
    // Read before binding and restacking, so the player can be put back at the same place in the
    // list; the 1.0 is never applied, since without a scroll nothing is restored.
    const float vertical = scroll ? scroll->NormalizedPosition().y : 1.0f;
    // Taken before ShopItems is overwritten, as the comparison below needs the old count.
    const std::size_t before = it->ShopItems.size();
    const ShopCategoryItem& update = signal.Item;
    it->Title = update.Title;
    it->HasChoiceCount = update.HasChoiceCount;
    it->ChoicesRemaining = update.ChoicesRemaining;
    it->ExpiryInterval = update.ExpiryInterval;
    it->HasExpiry = update.HasExpiry;
    it->LastRefresh = update.LastRefresh;
    it->AllowGemRefreshRush = update.AllowGemRefreshRush;
    it->AllowAdRefreshRush = update.AllowAdRefreshRush;
    it->GemRefreshCost = update.GemRefreshCost;
    it->ShopItems = update.ShopItems;
    // Category views follow the order of CategoryList, so the category's index also finds its
    // cell.
    const auto index = static_cast<std::size_t>(it - CategoryList.begin());
    auto views = CategoryViews();
    if (index < views.size()) views[index]->Bind(*it, services_);
    // A category that grew or shrank moves the ones below it.
    if (update.ShopItems.size() != before) StackList();
    if (scroll) scroll->SetNormalizedPosition({0.5f, vertical});
}

// The carousel goes back to its start only when no view is displayed, so returning from another
// view keeps the card the player was on. The question is asked before the base Show runs.
void ShopView::Show() {
    if (auto* carousel = OfferCarousel.Get();
        carousel && ViewDisplayManager() && ViewDisplayManager()->NothingDisplayed())
        carousel->Reset(static_cast<int>(Offers.size()));
    shown_ = true;
    Ui::SignalView::Show();
}

// Clearing shown_ makes OnOverlayClicked ignore later taps on the shared overlay.
void ShopView::Close() {
    shown_ = false;
    Ui::SignalView::Close();
}

// ---- The offer strip ---------------------------------------------------------------------------

Engine::UtcTime ShopView::OfferEnd(const Data::IPackData& pack, Engine::UtcTime start) {
    if (pack.IsScheduled) return pack.EndDate();
    // Durations may be fractions of an hour: 1.5 becomes 5400 seconds.
    const auto duration = std::chrono::duration_cast<Engine::UtcTime::duration>(
        std::chrono::duration<double, std::ratio<3600>>(pack.DurationInHours));
    const Engine::UtcTime end = start + duration;
    // Example: an offer that runs on Mondays only and starts Monday 10:00 with 48 hours would end
    // on Wednesday, so it ends Monday at 23:59:59 instead (86399 is one second less than a day).
    // With 6 hours it ends Monday 16:00, a day it runs on, and that end stands. Days are counted
    // in UTC.
    if (pack.DayOfWeek != Data::OfferDayOfWeek::Any &&
        !Data::HasDay(pack.DayOfWeek, Data::OfferExtensions::FromDate(end)))
        return std::chrono::floor<std::chrono::days>(start) + std::chrono::seconds(86399);
    return end;
}

// The amount goes into both Value, as text, and Quantity. BuildOfferItem uses this for the
// currency lines of real offers too.
Data::RewardData ShopView::TestReward(Data::CurrencyType currency, int quantity) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = currency;
    reward.Value = std::to_string(quantity);
    reward.Quantity = quantity;
    return reward;
}

// Needs offer.PackData to be set, which PopulateOffers checks first. The item keeps a plain
// pointer to the pack, so the pack must outlive the card.
std::optional<ShopOfferItem> ShopView::BuildOfferItem(const ShopOffer& offer, const OfferSaveData* saveData,
                                                      const ShopCatalogProduct& product) const {
    const Data::IPackData& pack = *offer.PackData;
    ShopOfferItem item;
    item.PackData = &pack;
    item.CatalogItem = product;
    // A discount of 1 or more has no price before it: the card shows the store's price alone.
    const auto before = StarterPackView::PriceBeforeDiscount(product.PriceValue, pack.DiscountFactor);
    item.IsDiscounted = pack.DiscountFactor > 0 && before.has_value();
    item.Price = before ? StarterPackView::PriceTextFor(product.Price, *before) : product.Price;
    item.DiscountPrice = product.Price;
    const Engine::UtcTime end = OfferEnd(pack, offer.StartDate);
    // Never negative: an offer past its end shows zero time left. With no time provider the end
    // stands in for the current time, which also gives zero.
    const auto left = std::max(Engine::UtcTime::duration::zero(), end - (services_.time ? services_.time->Now() : end));
    // Without a formatter the time is shown in whole seconds, so 90 minutes reads "5400s".
    const std::string duration =
        services_.formatter
            ? services_.formatter->FormatDuration(std::chrono::duration_cast<Framework::Core::TimeSpan>(left))
            : std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count()) + "s";
    item.RefreshText = services_.TextWith("SHOP_ENDS_IN", duration);
    // A PurchaseLimit of 0 or less means no limit; LimitText is still filled then, so a card must
    // look at HasLimit first.
    item.HasLimit = pack.PurchaseLimit > 0;
    int bought = 0;
    if (saveData)
        if (auto it = saveData->PurchasedOfferCounts.find(pack.PackId); it != saveData->PurchasedOfferCounts.end())
            bought = it->second;
    // Shows the purchases left: a limit of 3 with 1 bought gives 2. With no save data, or no entry
    // for the pack, nothing counts as bought.
    item.LimitText = services_.TextWith("SHOP_OFFER_LIMIT", std::to_string(pack.PurchaseLimit - bought));
    for (const Data::CurrencyPackItem& line : pack.CurrencyItems) {
        Data::RewardData reward;
        Data::CurrencyType currency = Data::CurrencyType::None;
        Data::RewardType type = Data::RewardType::Xp;
        // Currency names are tried first, so a name that is both a currency and a reward type
        // becomes a currency line.
        if (Data::TryParse(line.CurrencyType, currency)) {
            reward = TestReward(currency, line.Value);
        } else if (Data::TryParse(line.CurrencyType, type)) {
            reward.Type = type;
            reward.Value = line.CurrencyDetail;
            // The level is required for every line that is not a currency. An empty or non-numeric
            // one drops the whole offer, not just the line, so a card never shows part of what its
            // pack lists.
            if (!ReadInt(line.CurrencyDetailSecondary, reward.Level)) {
                Engine::Log::Warning("[ShopView] store offer " + pack.PackId + ": the level \"" +
                                     line.CurrencyDetailSecondary + "\" of a " + line.CurrencyType +
                                     " line is not a number; the offer is left out");
                return std::nullopt;
            }
            reward.Quantity = line.Value;
        } else {
            // A name that is neither kind is skipped without a log, and the offer keeps its other
            // lines.
            continue;
        }
        item.OfferItems.push_back(std::move(reward));
    }
    return item;
}

// Offers are taken by value because the coroutine goes on using them after it suspends. saveData
// is only a pointer and is read again after each wait for art, so what it points to must stay
// alive until the build ends.
Async::Task<void> ShopView::PopulateOffers(std::vector<ShopOffer> offers, const OfferSaveData* saveData) {
    std::vector<std::string> ids;
    for (const auto& offer : offers) ids.push_back(offer.Id);
    // Compares ids and their order only, so an offer whose content changed under the same id is
    // not rebuilt.
    if (currentOffers_ && *currentOffers_ == ids) co_return;
    Offers.clear();
    OffersAvailable = false;
    // Hides the old strip at once, so no outdated card can be tapped while the new ones load.
    ShowOfferCards();
    if (!products_ || !products_->IsReady()) co_return;
    // Recorded only when the store is ready, so a first display that came too early does not stop
    // a later one from building the same offers. It also marks this build as the current one for
    // the check after the art loads.
    currentOffers_ = ids;
    std::vector<ShopOfferItem> built;
    for (const ShopOffer& offer : offers) {
        if (!offer.PackData) continue;
        const auto product = products_->FindById(offer.PackData->CatalogId);
        if (!product) {
            Engine::Log::Warning("[ShopView] store offer " + offer.Id + ": the store does not sell its product " +
                                 std::to_string(offer.PackData->CatalogId) + "; the offer is left out");
            continue;
        }
        auto item = BuildOfferItem(offer, saveData, *product);
        if (!item) continue;
        // Without an offer catalog the cards go without art, and the loop runs through without
        // suspending.
        if (offerCatalog_) {
            item->BackgroundSprite = co_await offerCatalog_->GetImage(offer.PackData->FeaturedBackground);
            item->ImageSprite = co_await offerCatalog_->GetImage(offer.PackData->FeaturedImage);
        }
        // Another display may have started its own build while the art loaded.
        if (currentOffers_ != ids) co_return;
        built.push_back(std::move(*item));
    }
    // Published in one step from the local list, so a build that was overtaken or is still loading
    // never shows a half-filled strip.
    Offers = std::move(built);
    OffersAvailable = !Offers.empty();
    ShowOfferCards();
    // Reports the card in front as seen, since no scroll announces the first one; OfferScroll
    // reports the later ones.
    if (OffersAvailable) SendOfferView(OfferCarousel.Get() ? OfferCarousel.Get()->CurrentIndex() : 0);
}

// Called with no offers to hide the strip and again with the built ones to show it. StackList
// comes last because showing or hiding the section moves everything below it.
void ShopView::ShowOfferCards() {
    if (auto* section = OffersSection.Get()) section->SetActive(OffersAvailable);
    if (auto* container = OffersContainer.Get()) {
        std::weak_ptr<void> alive = Lifetime();
        ShopOfferStrip::LayOutCards(GetRuntime(), *container, OfferCardTemplate, offerCards_, Offers, services_,
                                    [this, alive] {
                                        if (!alive.expired()) BundleSuccess();
                                    });
    }
    if (auto* carousel = OfferCarousel.Get()) carousel->Reset(static_cast<int>(Offers.size()));
    StackList();
}

// An index outside the list is ignored, which covers a scroll while Offers is empty.
// OfferViewParameters may also give nothing, and then no event is sent.
void ShopView::SendOfferView(int index) {
    if (!analytics_ || index < 0 || index >= static_cast<int>(Offers.size())) return;
    if (auto parameters = ShopOfferStrip::OfferViewParameters(Offers[static_cast<std::size_t>(index)], index))
        analytics_->SendEvent("OfferView", *parameters);
}

void ShopView::OfferScroll() {
    if (auto* carousel = OfferCarousel.Get()) SendOfferView(carousel->CurrentIndex());
}

// The purchase goes out as a signal, and BundleSuccess is the callback for its success. A false
// result is logged as an error, and that message reads item.PackData, which must be set.
void ShopView::PurchaseBundle(const ShopOfferItem& item) {
    std::weak_ptr<void> alive = Lifetime();
    if (!ShopOfferStrip::Purchase(Signals(), item, [this, alive] {
            if (!alive.expired()) BundleSuccess();
        }))
        Engine::Log::Error("[ShopView] no store hears the purchase of offer " + item.PackData->PackId);
}

void ShopView::BundleSuccess() { RequestRefresh(); }

// Only tile rewards react to a tap, and a tile name that does not parse is ignored.
void ShopView::OfferItemClick(const Data::RewardData& reward) {
    if (!reward.IsTile() || !services_.tileClicks) return;
    Data::TileType type = Data::TileType::None;
    if (Data::TryParse(reward.Value, type)) services_.tileClicks->Click(type, reward.Level, reward.Seed);
}

// The "UI" signal is the counterpart of the "Top" one that SetData fires, so leaving the shop has
// to send it.
void ShopView::CloseButton() {
    if (auto* bus = Signals()) bus->Fire(Rewards::CurrencyVisibilitySignal{"UI"});
    Close();
}

// Sends the same currency signal as CloseButton but does not close the view itself.
void ShopView::OnOverlayClicked() {
    // The overlay belongs to every view: only a tap while this screen is up is this screen's.
    if (!shown_ || !Owner() || !Owner()->ActiveInHierarchy()) return;
    if (auto* bus = Signals()) bus->Fire(Rewards::CurrencyVisibilitySignal{"UI"});
}

}  // namespace Pebblefen::Shop
