/*
 * Keeps the saved state of the shops in step with time, purchases and upgrades, and feeds the shop
 * screen. Initialize starts Listen, which refreshes the catalog, subscribes to the signals and
 * begins a minute tick that restocks when due and reports availability. Purchases take stock or
 * producer supply, save, and then grant the item. Asynchronous sequences go through Start, which
 * ties them to alive_ and logs their failures. Producers work directly on state inside the store
 * record, so that state must stay in place while they live.
 */
#include "shop/ShopController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "data/records/StoreState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/OrderSignals.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "producers/RushTimerView.h"
#include "producers/ShopTileProducer.h"
#include "producers/effects/MergeChainView.h"
#include "rewards/ITileParticles.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "rewards/ShowRewardViewCommand.h"
#include "shop/IOfferCatalog.h"
#include "shop/OfferSaveData.h"
#include "shop/RefreshShopTracker.h"
#include "shop/ShopClock.h"
#include "shop/ShopGateway.h"
#include "shop/ShopItemFilter.h"
#include "ui/SignalView.h"

namespace Pebblefen::Shop {

// The arguments fill Services by position, so their order here has to follow the field order of
// that struct; a new service must be added at the same place in both.
ShopController::ShopController(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Data::IDataLoader> data, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<StoreRecord> store, std::shared_ptr<OfferRecord> offers, std::shared_ptr<PlayerRecord> player,
    std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<IOfferCatalog> catalog,
    std::shared_ptr<ShopItemFilter> filter, std::shared_ptr<RefreshShopTracker> refreshTracker,
    std::shared_ptr<Engine::IRandomSource> random, Di::Optional<ProducerFactory> producers,
    Di::Optional<Producers::IActiveOrderTiles> orderTiles, Di::Optional<Producers::IMergeResources> resources,
    Di::Optional<IShopProductCatalog> products, Di::Optional<Data::CurrencyPackCatalog> currencyPacks,
    Di::Optional<OfferRequirements> offerFilters, std::shared_ptr<Framework::Core::IntervalTimers> timers,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
    Di::Optional<Rewards::ITileParticles> particles, Di::Optional<Framework::Ui::IViewDisplayManager> views,
    Di::Optional<Rewards::ShowRewardViewCommand> rewardViews, Di::Optional<ShopGateway> gateway)
    : ShopController(Services{std::move(signals),
                              std::move(time),
                              std::move(data),
                              std::move(gameData),
                              std::move(store),
                              std::move(offers),
                              std::move(player),
                              std::move(texts),
                              std::move(catalog),
                              std::move(filter),
                              std::move(refreshTracker),
                              std::move(random),
                              producers,
                              orderTiles,
                              resources,
                              products,
                              currencyPacks,
                              offerFilters,
                              std::move(timers),
                              std::move(scheduler),
                              std::move(analytics),
                              particles,
                              views,
                              rewardViews,
                              gateway}) {}

ShopController::ShopController(Services services) : s_(std::move(services)) {}

ShopController::~ShopController() = default;

// ---- Start-up and shutdown ------------------------------------------------------------------

void ShopController::Initialize() {
    // This shared pointer shares the count of alive_ but points to the controller, so it does not
    // own or delete it. Dispose unregisters it again.
    if (s_.gateway) s_.gateway->Register(std::shared_ptr<Rewards::IShops>(alive_, this));
    Start(Listen(), "ShopController.Initialize");
}

Async::Task<void> ShopController::Listen() {
    // The refresh is awaited before the subscriptions, so the handlers below do not run until it
    // has returned.
    if (s_.catalog) co_await s_.catalog->Refresh();
    auto& bus = *s_.signals;
    subscriptions_.push_back(
        bus.Subscribe<ShopPurchaseSignal>([this](const ShopPurchaseSignal& s) { UpdateShopInventory(s); }));
    subscriptions_.push_back(
        bus.Subscribe<ShopRushRefreshSignal>([this](const ShopRushRefreshSignal& s) { RushRefresh(s); }));
    subscriptions_.push_back(bus.Subscribe<DisplayShopCommand::Availability>(
        [this](const DisplayShopCommand::Availability& s) { Start(ShopAvailable(s), "ShopAvailable"); }));
    // This signal and the next are subscribed only when the bus declares them, so the shop also
    // works in a setup without merge chains or orders.
    if (bus.IsDeclared<Producers::MergeChainView::ShopPauseRefreshSignal>())
        subscriptions_.push_back(bus.Subscribe<Producers::MergeChainView::ShopPauseRefreshSignal>(
            [this](const Producers::MergeChainView::ShopPauseRefreshSignal& s) { OnPauseRefreshSignal(s.IsPaused); }));
    if (bus.IsDeclared<Orders::OrdersInitializedSignal>())
        subscriptions_.push_back(bus.Subscribe<Orders::OrdersInitializedSignal>([this] { OnOrdersInitialized(); }));
    // Run once at once, so that the first report does not have to wait a full minute for the tick.
    UpdateGeneralStoreItemAvailability();
    if (s_.timers) minuteTick_ = s_.timers->AddOnOneMinute([this] { UpdateGeneralStoreItemAvailability(); });
}

// Incoming calls are cut off first (gateway, tick, subscriptions), then the producers are taken
// down, and alive_ goes last because the running sequences use it as their lifetime.
void ShopController::Dispose() {
    if (s_.gateway) s_.gateway->Unregister(this);
    if (s_.timers && minuteTick_) s_.timers->RemoveOnOneMinute(minuteTick_);
    minuteTick_ = 0;
    subscriptions_.clear();
    std::vector<Data::BuildingId> shops;
    for (const auto& [id, producer] : tileProducers_) shops.push_back(id);
    for (const auto id : shops) DisposeProducer(id);
    tileProducers_.clear();
    alive_.reset();
}

void ShopController::Start(Async::Task<void> task, const char* name) {
    // A failure inside a sequence ends it; nothing is retried.
    auto guarded = [](Async::Task<void> inner, std::string what) -> Async::Task<void> {
        try {
            co_await std::move(inner);
        } catch (const std::exception& e) {
            Engine::Log::Error(what + ": " + e.what());
        }
    };
    // The task and the name are passed as coroutine parameters and not captured, because the
    // lambda object is gone once Start returns while the coroutine may still be suspended.
    s_.scheduler->Start(guarded(std::move(task), name), Async::Lifetime(alive_), name);
}

// Checks once per frame and returns without waiting when there is no catalog or it is ready
// already.
Async::Task<void> ShopController::WaitForCatalog() {
    while (s_.catalog && !s_.catalog->IsReady()) co_await s_.scheduler->NextFrame();
}

void ShopController::OnOrdersInitialized() {
    // Repeats the availability signal once the orders exist, so that ShopAvailable builds the
    // shop's data again. A general shop without saved state has not been announced yet and is left
    // alone.
    if (HasState(Data::BuildingId::GeneralShop))
        s_.signals->Fire(DisplayShopCommand::Availability{true, Data::BuildingId::GeneralShop});
}

// ---- The shop buttons' port -------------------------------------------------------------------

bool ShopController::IsOpen(int shopId) const {
    // A shop opens on the shop screen: without it, the buttons that only open a shop stay hidden.
    if (Ui::ViewType::Named(ShopViewName).IsEmpty()) return false;
    // An id without a definition gives null and so counts as closed, unlike Definition, which
    // would throw.
    const Data::ShopDefinition* definition = s_.data->ShopConfig().FindShop(static_cast<Data::BuildingId>(shopId));
    return definition && definition->IsEnabled;
}

// The request is dropped silently when the shop cannot open, so callers need not test IsOpen
// themselves. The false argument asks for a full opening and not a data refresh.
void ShopController::OpenShop(int shopId, const std::string& reason, bool saleFocused) {
    if (!IsOpen(shopId)) return;
    Start(DisplayShop(static_cast<Data::BuildingId>(shopId), reason, false, saleFocused), "DisplayShop");
}

// ---- Opening and availability -----------------------------------------------------------------

Async::Task<void> ShopController::DisplayShop(Data::BuildingId shopId, std::string reason, bool refresh,
                                              bool isSaleFocused) {
    // The state is created before the first suspension, so it exists while the catalog is still
    // being awaited. The id and the reason are by-value parameters because the caller may be gone
    // when the body resumes.
    TryInitShopState(shopId);
    co_await WaitForCatalog();
    ShopData data = BuildShopData(shopId);
    data.IsSaleFocused = isSaleFocused;
    Ui::SignalView::ShowViewSignal show;
    // The screen by its name (the view system reports a game without it).
    show.ViewToShow = Ui::ViewType::Named(ShopViewName);
    if (show.ViewToShow.IsEmpty()) show.PrefabName = ShopViewName;
    show.Data = std::make_shared<ShopData>(std::move(data));
    show.RefreshDataOnly = refresh;
    s_.signals->Fire(std::move(show));
    s_.analytics->Invoke(Core::PebblefenEvents::OpenShop, {{"Id", Data::ToString(shopId)}, {"Reason", reason}});
    // Written after the shop data was built, so that LastOpen is not older than a refresh made by
    // this opening. UpdateAvailability compares the two and stops reporting the stock as new until
    // the next refresh. Stored in the saved resolution, like the refresh times.
    if (HasState(shopId)) {
        State(shopId).LastOpen = ToSaveTime(Now());
        s_.store->RequestSave();
    }
}

Async::Task<void> ShopController::ShopAvailable(DisplayShopCommand::Availability signal) {
    // The signal is taken by value since it is read again after the wait. The shop data built
    // below is dropped: the call is made for what building does to the shop's state, not for its
    // result.
    TryInitShopState(signal.ShopId);
    co_await WaitForCatalog();
    (void)BuildShopData(signal.ShopId);
    // Selling board items becomes possible; the player record is written only when that changes.
    if (signal.Available && signal.ShopId == Data::BuildingId::GeneralShop && !s_.player->Data().SellingEnabled) {
        s_.player->Data().SellingEnabled = true;
        s_.player->ForceSave();
    }
}

void ShopController::UpdateGeneralStoreItemAvailability() {
    // A pause holds back both the restocking and the report; with the minute tick running, the
    // next tick after the pause catches up.
    if (isRefreshPaused_) return;
    UpdateAvailability(Data::BuildingId::GeneralShop);
}

// Restocks if something is due, then reports what is new since the last visit. A shop that has no
// saved state is skipped, so this cannot create one.
void ShopController::UpdateAvailability(Data::BuildingId shopId) {
    if (!HasState(shopId)) return;
    const Data::ShopDefinition& definition = Definition(shopId);
    bool producer = false;
    {
        const auto& state = State(shopId);
        // Taken before a possible rebuild; a producer counts as available while it has at least
        // one supply.
        producer = state.ShopProducerState && state.ShopProducerState->Supply > 0;
        if (AreCategoriesDue(state) || IsFlashSaleDue(state, definition)) (void)BuildShopData(shopId);
    }
    // The times are compared after the rebuild, so a refresh made just now already counts. With
    // LastOpen 09:00 and a flash sale refreshed at 13:00 the flag is set, and it stays so until
    // DisplayShop moves LastOpen forward.
    const auto& state = State(shopId);
    ItemAvailability availability;
    availability.ShopId = shopId;
    availability.Producer = producer;
    availability.FlashSale = definition.IncludeFlashSaleItems && state.LastOpen < state.FlashSaleLastRefresh;
    // A shop without categories is not reported as having new ones, whatever its refresh time
    // says.
    availability.Categories = !definition.Categories.empty() && state.LastOpen < state.LastRefresh;
    s_.signals->Fire(availability);
}

// ---- Refresh clock ----------------------------------------------------------------------------

Engine::UtcTime ShopController::Now() const { return s_.time->Now(); }

Engine::UtcTime ShopController::GetLastCategoryRefreshTime() const { return LastDailyRefresh(Now()); }

Engine::UtcTime ShopController::GetNextCategoryRefreshTime() const { return NextDailyRefresh(Now()); }

// At 09:30 the boundary is today's 08:00, so a refresh at 07:50 is due and one at exactly 08:00 is
// not. At 07:30 the boundary is still yesterday's 08:00. Both sides are in the saved resolution,
// which lets the saved minimum compare correctly.
bool ShopController::AreCategoriesDue(const Data::GeneralStoreState& state) const {
    return state.LastRefresh < ToSaveTime(GetLastCategoryRefreshTime());
}

bool ShopController::IsFlashSaleDue(const Data::GeneralStoreState& state,
                                    const Data::ShopDefinition& definition) const {
    // The minimum marks a sale that was not stocked yet or was forced to refresh. It has to be
    // caught before the subtraction below, which would overflow with it.
    if (state.FlashSaleLastRefresh == Framework::Data::SaveTime::min()) return true;
    // Strictly greater: with an interval of 4 hours, a sale refreshed at 10:00 is not due at 14:00
    // sharp but is just after.
    return ToSaveTime(Now()) - state.FlashSaleLastRefresh > std::chrono::hours(definition.FlashSaleRefreshInHours);
}

// ---- Levels -----------------------------------------------------------------------------------

void ShopController::ValidateState(Data::BuildingId shopId, std::optional<int> completedUpgradeTasks) {
    // Without a task count or a saved state there is nothing to compare, and no state is created
    // here.
    if (!completedUpgradeTasks || !HasState(shopId)) return;
    // Catches the level up with the finished upgrade tasks: 5 tasks at level 3 give two steps. A
    // count at or below the level runs no step, so a level is not lowered.
    const int n = *completedUpgradeTasks - State(shopId).Level;
    for (int i = 0; i < n; ++i) LevelUpShop(shopId);
}

// Levels rise one at a time so that the producer is looked up for the new level. When an entry
// applies, the saved producer state is replaced by a fresh one from the definition, which discards
// the old supply; below the first entry the level alone changes.
void ShopController::LevelUpShop(Data::BuildingId shopId) {
    auto& state = TryInitShopState(shopId);
    ++state.Level;
    const Data::ShopDefinition& definition = Definition(shopId);
    const auto entry = ProducerEntryFor(definition.ProducerCategory, state.Level);
    if (entry) {
        state.ShopProducerState = Data::ProducerState(*entry->second);
        // The old producer has to go before the new one is made: CreateProducer stores its
        // callback id in the same delegates_ slot, and disposing later would look up the new id
        // for the old producer.
        if (tileProducers_.contains(shopId)) DisposeProducer(shopId);
        tileProducers_[shopId] = CreateProducer(shopId, entry->first, *entry->second);
        FireCategoryUpdate(shopId);
    }
    SaveStore(true);
}

std::optional<std::pair<int, const Data::ProducerData*>> ShopController::ProducerEntryFor(
    const Data::ShopProducerDefinition& definition, int level) {
    // Finds the entry with the highest key not above the level: keys 1, 3 and 6 at level 4 give 3,
    // and a level below the first key gives nothing. Stopping at the first larger key relies on
    // the container being sorted by key. The returned pointer refers to the definition's own data.
    const Data::ProducerData* found = nullptr;
    int key = 0;
    for (const auto& [k, producer] : definition.Producer) {
        if (k > level) break;
        key = k;
        found = &producer;
    }
    if (!found) return std::nullopt;
    return std::make_pair(key, found);
}

// ---- Purchases --------------------------------------------------------------------------------

void ShopController::UpdateShopInventory(const ShopPurchaseSignal& signal) {
    // Two kinds of purchase meet here, told apart by the category's displayed title: a pick from
    // the producer, which uses supply, and an item from the inventory, which uses stock. Both save
    // before the grant, and the failing paths return earlier, so GrantPurchase runs only after
    // something was taken.
    const Data::ShopDefinition& definition = Definition(signal.ShopId);
    auto& state = TryInitShopState(signal.ShopId);
    const std::string producerTitle = ProducerTitle(definition);
    // The tag is tested too because ProducerTitle returns an empty text for a shop without a
    // producer category, which would match a signal with an empty category name.
    if (!definition.ProducerCategory.NameTag.empty() && producerTitle == signal.CategoryName) {
        // A free pick: the producer yields exactly the chosen item, for one supply.
        auto producer = FindProducer(signal.ShopId);
        std::optional<Producers::AbstractTileProducer::Item> item;
        if (producer) {
            try {
                item = producer->ProduceTile(signal.ItemId.Type, signal.ItemId.Level);
            } catch (const Producers::ProducerError& e) {
                Engine::Log::Warning(std::string("Shop producer could not yield: ") + e.what());
                // A refused pick leaves without a grant and without a save.
                return;
            }
        }
        if (!item) {
            Engine::Log::Warning("Shop producer item not found");
            return;
        }
        FireCategoryUpdate(signal.ShopId);
        SaveStore(true);
    } else {
        auto category = state.Inventory.find(signal.CategoryName);
        // Stays null when the category or the item is missing, which is handled like sold-out
        // stock. Refund uses the difference: only an existing entry can tell the price.
        Data::ShopItemState* stock = nullptr;
        if (category != state.Inventory.end()) {
            auto it = category->second.find(signal.ItemId);
            if (it != category->second.end()) stock = &it->second;
        }
        if (!stock || stock->Qty < 1) {
            Engine::Log::Warning("Not enough quantity in store inventory!");
            Refund(signal, stock);
            return;
        }
        --stock->Qty;
        if (signal.DoesPriceIncrease) {
            // The raised price is cut to a whole number and not rounded: a factor of 1.5 would
            // take 15 to 22. It applies to the next purchase, and the rise compounds because the
            // new cost is stored.
            stock->Cost = static_cast<int>(PriceIncrease * static_cast<float>(stock->Cost));
            if (signal.UpdateCost) signal.UpdateCost(stock->Cost);
        }
        const int left = stock->Qty;
        SaveStore(true);
        // The signal's callbacks are optional; where given, they tell the sender the new cost and
        // the quantity left.
        if (signal.UpdateQty) signal.UpdateQty(left);
    }
    GrantPurchase(signal);
    SpawnTileParticle(signal);
}

void ShopController::Refund(const ShopPurchaseSignal& signal, const Data::ShopItemState* stock) {
    // The buy button took the price before the purchase was found short: give it back.
    if (signal.Currency == "Ad") {
        Engine::Log::Warning("A watched ad cannot be refunded (shop item " + Data::ToString(signal.ItemId) + ")");
        return;
    }
    Data::CurrencyType currency{};
    // The amount comes from the stock entry. A missing entry, a cost of 0 or less, or a currency
    // name that does not parse leaves nothing to calculate with, so it is logged and no reward is
    // fired.
    if (!stock || stock->Cost <= 0 || !Data::TryParse(signal.Currency, currency)) {
        Engine::Log::Error("No price known to refund for shop item " + Data::ToString(signal.ItemId) + " in " +
                           signal.CategoryName);
        return;
    }
    Data::RewardData refund;
    refund.Type = Data::RewardType::Currency;
    refund.Currency = currency;
    refund.Value = std::to_string(stock->Cost);
    refund.Quantity = stock->Cost;
    s_.signals->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{refund, RefundReason, "", "", ""});
}

void ShopController::GrantPurchase(const ShopPurchaseSignal& signal) {
    // One item, whatever the signal's quantity says.
    s_.signals->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{
        GetItemData(signal.ItemId.Type, signal.ItemId.Level), "ShopPurchase", "", "", ""});
    s_.analytics->Invoke(Core::PebblefenEvents::ShopPurchase, {{"Type", Data::ToString(signal.ItemId.Type)},
                                                               {"Level", std::to_string(signal.ItemId.Level)},
                                                               {"Currency", signal.Currency}});
}

// Purely visual: the item has been granted before this runs, so returning without a particle
// service loses nothing.
void ShopController::SpawnTileParticle(const ShopPurchaseSignal& signal) {
    if (!s_.particles) return;
    const Engine::Vec2 screen = s_.particles->ScreenSize();
    const Engine::Vec2 from{signal.ItemPosition.x, signal.ItemPosition.y};
    // The target is 150 units in from the right edge, at height 150: on a screen 1080 wide the
    // item flies to (930, 150).
    const Engine::Vec2 to{screen.x - 150.0f, 150.0f};
    s_.particles->FlyToScreen(GetItemData(signal.ItemId.Type, signal.ItemId.Level), "", from, to, 1.0f, {});
}

Data::RewardData ShopController::GetItemData(Data::TileType type, int level) {
    Data::RewardData reward;
    // Card packs travel as their own reward type, although their name is still written from the
    // tile type.
    reward.Type = Data::TileTypeExtensions::IsCardPack(type) ? Data::RewardType::CardPack : Data::RewardType::Tile;
    reward.Value = Data::ToString(type);
    reward.Level = level;
    reward.Quantity = 1;
    return reward;
}

// ---- Early refreshes --------------------------------------------------------------------------

void ShopController::RushRefresh(const ShopRushRefreshSignal& signal) {
    const Data::ShopDefinition& definition = Definition(signal.ShopId);
    // Producer and flash sale refresh differently: the producer first shows a timer view with its
    // cost, while the flash sale is renewed at once. A category that is neither is ignored.
    if (!definition.ProducerCategory.NameTag.empty() && ProducerTitle(definition) == signal.CategoryName) {
        auto producer = FindProducer(signal.ShopId);
        // A missing producer gets -1, so it leaves by the same test as a producer that reports a
        // negative cost. A cost of 0 still opens the view.
        const int cost = producer ? producer->CalculateRushCost() : -1;
        if (cost < 0) return;
        // The current view is hidden before the timer view is requested, so the two are not
        // stacked.
        if (s_.views) s_.views->HideCurrent();
        Ui::SignalView::ShowViewSignal show;
        show.ViewToShow = Ui::ViewType::Of<Producers::RushTimerView>();
        const Data::BuildingId shopId = signal.ShopId;
        show.Data = Producers::RushTimerView::RushViewData{cost, [this, shopId] { RechargeProducer(shopId); }};
        s_.signals->Fire(std::move(show));
        return;
    }
    // Compared with the localized text, so the sender has to use the same translated title.
    if (signal.CategoryName != Text(FlashSaleNameTag)) return;
    RushRefreshShop(signal.ShopId);
    if (s_.rewardViews) {
        auto data = std::make_shared<Rewards::MultiRewardView::DisplayOnlyData>();
        data->Title = Text("REFRESH_SUCCESSFUL_TITLE");
        data->Items.push_back({s_.gameData ? s_.gameData->Shop : std::string(), Text(FlashSaleNameTag)});
        Ui::SignalView::ShowViewSignal show;
        show.ViewToShow = Ui::ViewType::Of<Rewards::MultiRewardView>();
        show.Data = std::move(data);
        s_.rewardViews->Invoke(std::move(show));
    }
    // Counted after the refresh, and only for refreshes marked as paid for with an ad.
    if (signal.IsAdWatched && s_.refreshTracker) s_.refreshTracker->AdWatched();
}

void ShopController::RushRefreshShop(Data::BuildingId shopId) {
    // The minimum makes IsFlashSaleDue true whatever the interval, and forgets the previous
    // refresh time. State throws if the shop has no saved state.
    State(shopId).FlashSaleLastRefresh = Framework::Data::SaveTime::min();
    SaveStore(true);
    // Opens in refresh mode, so the screen is asked to replace its data and not to open anew, with
    // the focus on the sale.
    Start(DisplayShop(shopId, "RushRefreshShop", true, true), "RushRefreshShop");
}

void ShopController::RechargeProducer(Data::BuildingId shopId) {
    // Looked up when the callback runs and not when the timer view opened, since a level-up in
    // between may have replaced the producer.
    if (auto producer = FindProducer(shopId)) producer->RushRecharge();
    Rewards::ShowFancyUnlockCommand::InvokeSignal unlock;
    unlock.Title = Text("PURCHASE_SUCCESSFUL_TITLE");
    unlock.Description = Text("SHOP_REFRESH");
    unlock.AutoDismiss = false;
    unlock.Priority = 2;
    unlock.Icon = s_.gameData ? s_.gameData->Shop : std::string();
    s_.signals->Fire(unlock);
}

// ---- State and producers ----------------------------------------------------------------------

Data::GeneralStoreState& ShopController::TryInitShopState(Data::BuildingId shopId) {
    // Returns the existing state or adds a default one, so repeated calls keep the progress. The
    // save is forced either way. The reference points into the store record and holds as long as
    // the entry stays there.
    auto& shops = s_.store->Data().ShopStates;
    auto it = shops.find(shopId);
    if (it == shops.end()) it = shops.emplace(shopId, Data::GeneralStoreState{}).first;
    SaveStore(true);
    return it->second;
}

bool ShopController::HasState(Data::BuildingId shopId) const { return FindState(shopId) != nullptr; }

// Looks up without inserting, so HasState can be asked freely without creating a shop.
const Data::GeneralStoreState* ShopController::FindState(Data::BuildingId shopId) const {
    const auto& shops = s_.store->Data().ShopStates;
    const auto it = shops.find(shopId);
    return it == shops.end() ? nullptr : &it->second;
}

// For code that requires an existing state: it throws instead of adding one, unlike
// TryInitShopState. Within a sequence run by Start the exception is logged and ends that sequence.
Data::GeneralStoreState& ShopController::State(Data::BuildingId shopId) {
    auto& shops = s_.store->Data().ShopStates;
    const auto it = shops.find(shopId);
    if (it == shops.end()) throw std::out_of_range("The shop " + Data::ToString(shopId) + " has no state");
    return it->second;
}

// A shop id absent from the configuration throws, so callers can use the reference without a
// check.
const Data::ShopDefinition& ShopController::Definition(Data::BuildingId shopId) const {
    const Data::ShopDefinition* definition = s_.data->ShopConfig().FindShop(shopId);
    if (!definition) throw std::out_of_range("No shop definition for " + Data::ToString(shopId));
    return *definition;
}

// Builds a producer on top of the saved state, which is kept if present so that its supply
// survives a restart, and otherwise filled from the definition. Needs the shop's state to exist,
// since State throws. Returns null when there is no factory or the factory makes none.
std::shared_ptr<Producers::ShopTileProducer> ShopController::CreateProducer(Data::BuildingId shopId, int level,
                                                                            const Data::ProducerData& producerData) {
    auto& state = State(shopId);
    if (!state.ShopProducerState) {
        state.ShopProducerState = Data::ProducerState(producerData);
        SaveStore(true);
    }
    if (!s_.producers) return nullptr;
    // The producer works on the saved record's own state (the record outlives it: the save
    // manager is kept alive with it).
    std::shared_ptr<Data::ProducerState> saved(s_.store, &*state.ShopProducerState);
    auto producer = s_.producers->Create(shopId, level, saved);
    // The id is kept because DisposeProducer needs it to detach the callback, which holds a raw
    // this pointer.
    if (producer) delegates_[shopId] = producer->OnRechargeSupply.Add([this, shopId] { OnRechargeSupply(shopId); });
    return producer;
}

// Detaches the callback before disposing, so nothing done in Dispose can come back through
// OnRechargeSupply. The map slot keeps the old pointer: LevelUpShop overwrites it, and the
// controller's Dispose clears the map.
void ShopController::DisposeProducer(Data::BuildingId shopId) {
    const auto it = tileProducers_.find(shopId);
    if (it == tileProducers_.end() || !it->second) return;
    const auto d = delegates_.find(shopId);
    if (d != delegates_.end()) {
        it->second->OnRechargeSupply.Remove(d->second);
        delegates_.erase(d);
    }
    it->second->Dispose();
}

// The producer has changed the saved state in place, so the screen is told and the record written
// here.
void ShopController::OnRechargeSupply(Data::BuildingId shopId) {
    FireCategoryUpdate(shopId);
    SaveStore(true);
}

std::shared_ptr<Producers::ShopTileProducer> ShopController::FindProducer(Data::BuildingId shopId) const {
    const auto it = tileProducers_.find(shopId);
    return it == tileProducers_.end() ? nullptr : it->second;
}

// A shop for which no producer category can be generated sends no update, leaving the screen as it
// is.
void ShopController::FireCategoryUpdate(Data::BuildingId shopId) {
    const Data::ShopDefinition& definition = Definition(shopId);
    if (auto category = GenerateShopProducer(shopId, definition.ProducerCategory))
        s_.signals->Fire(UpdateCategorySignal{std::move(*category)});
}

void ShopController::SaveStore(bool force) {
    if (force)
        s_.store->ForceSave();
    else
        s_.store->RequestSave();
}

std::string ShopController::Text(const std::string& key) const { return s_.texts->GetLocalString(key); }

// An empty tag is answered directly instead of being looked up as a text key.
std::string ShopController::ProducerTitle(const Data::ShopDefinition& definition) const {
    return definition.ProducerCategory.NameTag.empty() ? std::string() : Text(definition.ProducerCategory.NameTag);
}

// ---- Debug operations -------------------------------------------------------------------------

void ShopController::RefreshAllShops() {
    // Setting both times to the minimum makes each shop's categories and flash sale due. Only the
    // general shop is updated right away, and only if refreshing is not paused; for the others the
    // times stay due in the saved record.
    for (auto& [id, state] : s_.store->Data().ShopStates) {
        state.LastRefresh = Framework::Data::SaveTime::min();
        state.FlashSaleLastRefresh = Framework::Data::SaveTime::min();
    }
    SaveStore(true);
    if (!isRefreshPaused_) UpdateAvailability(Data::BuildingId::GeneralShop);
}

void ShopController::LevelUpAllShops() {
    // The ids are copied first because LevelUpShop goes through TryInitShopState, which works on
    // the same map, and the loop should not be iterating over it meanwhile.
    std::vector<Data::BuildingId> shops;
    for (const auto& [id, state] : s_.store->Data().ShopStates) shops.push_back(id);
    for (const auto id : shops) LevelUpShop(id);
}

}  // namespace Pebblefen::Shop
