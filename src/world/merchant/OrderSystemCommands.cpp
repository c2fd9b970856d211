/*
 * Runs the merchant's order sets as a cycle over the saved crafting state. OrderSetRefreshed has
 * names drawn where the set is dynamic, InitOrderSet builds activeSet_ and its cards, and
 * RecordFilled takes cards away until CompleteSet pays the reward and starts the next wait. The
 * timer only marks the next set as due; InvokeView then brings it through UpdateOrderRefresh.
 * Flags, drawn names and filled ids are saved, while activeSet_ and remainingOrdersCache_ live in
 * memory and are rebuilt from them. A running adventure replaces the timed wait with its order-set
 * step.
 */
#include "world/merchant/OrderSystemCommands.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "board/MergeGrid.h"
#include "core/IServerSettings.h"
#include "data/AdventureConfig.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "orders/OrderSignals.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"
#include "world/adventures/AdventureTracker.h"
#include "world/merchant/OrderGenerator.h"
#include "world/merchant/OrderSystemView.h"
#include "world/merchant/TradingBuilding.h"

namespace Pebblefen::World {

namespace {

// `then` is taken by value so that it lives in the coroutine's frame during the wait. The
// scheduler is held by reference and must outlive it.
Async::Task<void> RunAfter(Async::Scheduler& scheduler, double seconds, std::function<void()> then) {
    co_await scheduler.Delay(seconds);
    then();
}

// The list follows the map's order, which sorts ids as text, not the places in the set.
Orders::OrderList ListOf(const OrderSystemCommands::RemainingMap& map) {
    Orders::OrderList list;
    for (const auto& entry : map) list.push_back(entry.second);
    return list;
}

}  // namespace

OrderSystemCommands::OrderSystemCommands(
    std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player, std::shared_ptr<Board::MergeGrid> board,
    std::shared_ptr<Data::GameData> gameData, Di::Optional<TradingBuilding> tradingBuilding,
    std::shared_ptr<OrderGenerator> generator, std::shared_ptr<Core::IServerSettings> settings,
    std::shared_ptr<AdventureTracker> adventures, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Rewards::RewardLedger> ledger)
    : signals_(std::move(signals)),
      crafting_(std::move(crafting)),
      player_(std::move(player)),
      board_(std::move(board)),
      gameData_(std::move(gameData)),
      tradingBuilding_(tradingBuilding.Shared()),
      generator_(std::move(generator)),
      settings_(std::move(settings)),
      adventures_(std::move(adventures)),
      time_(std::move(time)),
      scheduler_(std::move(scheduler)),
      ledger_(std::move(ledger)) {}

Data::CraftingState& OrderSystemCommands::Crafting() const { return crafting_->Data(); }

// Rounds down to whole milliseconds, so the result never lies ahead of the clock.
OrderSystemCommands::SaveTime OrderSystemCommands::Now() const {
    return std::chrono::floor<std::chrono::milliseconds>(time_->Now());
}

void OrderSystemCommands::Initialize() {
    if (tradingBuilding_)
        tradingBuilding_->Attach(weak_from_this());
    else
        Engine::Log::Info("[OrderSystemCommands] This island has no trading building: no merchant here");
    // Runs before the check below because in an adventure it can already bring the set and clear
    // OrderSetRefreshing. Outside one it only starts the timer or marks the set as due.
    TriggerRefreshIfNecessary();
    if (Crafting().OrderSetRefreshing || !tradingBuilding_) return;
    // The set on offer when the game last ran comes back from the record (its filled orders
    // left out): only its making is kept in memory.
    if (!activeSet_) InitOrderSet();
    tradingBuilding_->Register();
}

// A wait still under way is not stopped here; it ends without effect because its generation no
// longer matches.
void OrderSystemCommands::Dispose() {
    ClearRefreshTimer();
    subscriptions_.clear();
}

bool OrderSystemCommands::IsAdventureOrder() const { return adventures_->ActiveAdventure() != nullptr; }

// Null also while an adventure runs whose active step is of another kind; the merchant then gets
// no new set from UpdateOrderRefresh.
const Data::AdventureStepOrderSet* OrderSystemCommands::ActiveOrderSetStep() const {
    const Data::AdventureStepOrderSet* step = nullptr;
    if (!IsAdventureOrder() || !adventures_->IsStepActive(step)) return nullptr;
    return step;
}

OrderSystemCommands::SaveTime OrderSystemCommands::RefreshEndTime() const {
    if (IsAdventureOrder()) return SaveTime::min();
    int minutes = DefaultRefreshMinutes;
    try {
        // The setting is read again on each call, so a changed value also moves the end of a wait
        // already begun, though not a timer already started.
        minutes = settings_->GetCachedValue<int>("OrderRefreshInMinutes");
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[OrderSystemCommands] OrderRefreshInMinutes unreadable, 20 taken: ") +
                             e.what());
    }
    // The minimum date plus the wait stays far in the past (and is never subtracted from).
    return Crafting().OrderSetRefreshStartTime + std::chrono::minutes(minutes);
}

// ---- The wait ---------------------------------------------------------------------------------

void OrderSystemCommands::ClearRefreshTimer() {
    ++timerGeneration_;
    timerRunning_ = false;
}

void OrderSystemCommands::StartRefreshTimer(double seconds) {
    // Moves the generation on first, so an earlier timer can no longer fire. If that one captured
    // 3, the counter is now 4 and its callback returns at the comparison.
    ClearRefreshTimer();
    timerRunning_ = true;
    const int generation = timerGeneration_;
    // Held weakly, so a pending wait does not keep this object alive.
    std::weak_ptr<OrderSystemCommands> weak = weak_from_this();
    scheduler_->Start(RunAfter(*scheduler_, seconds,
                               [weak, generation] {
                                   auto self = weak.lock();
                                   if (!self || self->timerGeneration_ != generation) return;
                                   self->timerRunning_ = false;
                                   self->TriggerOrderRefresh();
                               }),
                      Async::Lifetime(timerAlive_), "merchant refresh timer");
}

void OrderSystemCommands::TriggerRefreshIfNecessary() {
    if (IsAdventureOrder()) {
        ClearRefreshTimer();
        if (ActiveOrderSetStep() && !activeSet_) OrderSetRefreshed();
        return;
    }
    ClearRefreshTimer();
    // Compared before subtracting: a new record's start is the minimum date.
    const SaveTime end = RefreshEndTime(), now = Now();
    // For a start at 12:00 and a wait of 20 minutes, a call at 12:05 starts a timer of 900
    // seconds; from 12:20 on, also after a restart, the set is due at once.
    if (end > now)
        StartRefreshTimer(std::chrono::duration<double>(end - now).count());
    else
        TriggerOrderRefresh();
}

// Only marks the next set as due and saves that, so the mark survives a restart. No set is built
// here.
void OrderSystemCommands::TriggerOrderRefresh() {
    Crafting().TriggerRefresh = true;
    crafting_->ForceSave();
}

void OrderSystemCommands::UpdateOrderRefresh() {
    const auto& crafting = Crafting();
    // Both flags are needed: the timer can also run out while a set is still on offer, and that
    // set must not be replaced.
    if (!crafting.OrderSetRefreshing || !crafting.TriggerRefresh) return;
    if (!IsAdventureOrder() || ActiveOrderSetStep()) OrderSetRefreshed();
}

// ---- The set ----------------------------------------------------------------------------------

void OrderSystemCommands::RefreshOrders() { OrderSetRefreshed(); }

void OrderSystemCommands::GenerateDynamicOrderSet(int count) {
    // The number of completed sets serves as the difficulty, and only orders the player can make
    // are drawn. Saving the names lets InitOrderSet rebuild the same set after a restart.
    Crafting().ActiveDynamicOrders = generator_->GenerateOrderSet(Crafting().CompletedOrderSets, count, true);
    crafting_->ForceSave();
}

// Brings a new set whatever the flags say; UpdateOrderRefresh is the caller that checks them. An
// adventure step with a prepared set draws no names, and InitOrderSet then takes the step's own
// set.
void OrderSystemCommands::OrderSetRefreshed() {
    if (!tradingBuilding_) return;
    auto& crafting = Crafting();
    if (IsAdventureOrder()) {
        const auto* step = ActiveOrderSetStep();
        if (step && step->OrderSet.IsDynamic) {
            GenerateDynamicOrderSet(step->OrderSet.NumGeneratedOrders);
            crafting.IsCurrentSetDynamic = true;
        }
    } else {
        GenerateDynamicOrderSet(DynamicSetSize);
        crafting.IsCurrentSetDynamic = true;
    }
    InitOrderSet();
    // Both flags must be cleared before InvokeView. It calls UpdateOrderRefresh, which would
    // otherwise come back here without end, and RemainingOrders gives nothing while
    // OrderSetRefreshing is set.
    crafting.OrderSetRefreshing = false;
    crafting.TriggerRefresh = false;
    ClearRefreshTimer();
    InvokeView(true);
    if (activeSet_)
        signals_->Fire(
            Orders::RemainingOrdersSignal{ListOf(RemainingOrders()), static_cast<int>(activeSet_->orders.size())});
    crafting_->ForceSave();
}

Orders::OrderWrapper OrderSystemCommands::Wrap(const Data::MerchantOrderSet& set, int index) {
    // Works on a copy, so the changes below leave the set's order as it is. An index outside the
    // set throws.
    Data::MerchantOrderData order = set.orders.at(static_cast<std::size_t>(index));
    const std::string id = set.GetUniqueOrderId(index);
    order.UniqueId = id;
    // The requirement may lie in the very list being replaced; the braces copy it before the old
    // contents go.
    if (const auto* requirement = OrderGenerator::RequirementOf(order)) order.RequirementList = {*requirement};
    // Merchant orders wait for no prerequisite: they are on offer while their set is. They are
    // Oki's own, not a friend's (a catalog order of a friend keeps only its item and gold).
    order.PrerequisiteOrderId.clear();
    order.PrerequisiteTaskId.clear();
    order.NpcId = Data::DialogCharacter::Oki;
    order.IsSocial = false;
    order.SocialId.clear();
    order.SocialName.clear();
    order.Avatar = Engine::Value{};
    return Orders::OrderWrapper(id, std::move(order));
}

void OrderSystemCommands::InitOrderSet() {
    // The old cards must leave the strip while activeSet_ and the cache still describe them; later
    // the remove signal would name the new set's cards.
    if (activeSet_ && !RemainingOrders().empty()) Unregister();
    auto& crafting = Crafting();
    std::optional<Data::MerchantOrderSet> set;
    if (crafting.IsCurrentSetDynamic && !crafting.ActiveDynamicOrders.empty()) {
        // The reward of a dynamic set is not saved with the names but made anew here: one map
        // during an adventure, five gems otherwise.
        Data::RewardData reward;
        reward.Type = Data::RewardType::Currency;
        if (IsAdventureOrder()) {
            reward.Name = "Map";
            reward.Value = "1";
            reward.Currency = Data::CurrencyType::Maps;
        } else {
            reward.Name = "5 Gems";
            reward.Value = "5";
            reward.Currency = Data::CurrencyType::Gems;
        }
        set = generator_->BuildOrderSet(crafting.ActiveDynamicOrders, {reward});
    } else if (const auto* step = ActiveOrderSetStep()) {
        set = step->OrderSet;
    } else {
        return;
    }
    // Fills are stored under this index, and the lookup below uses the same number, so a rebuilt
    // set finds its own fills again.
    set->ActiveSetIndex = crafting.CompletedOrderSets;
    activeSet_ = std::move(set);

    std::vector<std::string> filled;
    if (crafting.FilledOrders) {
        auto found = crafting.FilledOrders->find(crafting.CompletedOrderSets);
        if (found != crafting.FilledOrders->end()) filled = found->second;
    }
    remainingOrdersCache_.clear();
    // Places are skipped, not closed up, because the unique id is derived from the index. A set of
    // 6 with 2 filled gives 4 cards, while orders.size() stays 6 as the total for the signals.
    for (int i = 0; i < static_cast<int>(activeSet_->orders.size()); ++i) {
        // An empty place: its order left the catalog.
        if (activeSet_->orders[static_cast<std::size_t>(i)].AssetName.empty()) continue;
        const std::string id = activeSet_->GetUniqueOrderId(i);
        if (std::find(filled.begin(), filled.end(), id) != filled.end()) continue;
        remainingOrdersCache_.emplace(id, Wrap(*activeSet_, i));
    }
}

// Hands out a copy, so callers can go through it while the cache changes. During the wait it is
// empty.
OrderSystemCommands::RemainingMap OrderSystemCommands::RemainingOrders() const {
    if (!Crafting().OrderSetRefreshing && activeSet_) return remainingOrdersCache_;
    return {};
}

void OrderSystemCommands::Register() {
    if (!activeSet_) return;
    signals_->Fire(
        Orders::RemainingOrdersSignal{ListOf(RemainingOrders()), static_cast<int>(activeSet_->orders.size())});
    signals_->Fire(Tasks::TaskMarker::TaskHasMetRequirementsChanged{});
    UpdateOrderRefresh();
}

// Changes nothing but the strip: the set and its cards stay in memory, so Register can put them
// back.
void OrderSystemCommands::Unregister() {
    signals_->Fire(Orders::RemoveOrdersSignal{ListOf(RemainingOrders())});
    signals_->Fire(Tasks::TaskMarker::TaskHasMetRequirementsChanged{});
}

// ---- Fills ------------------------------------------------------------------------------------

bool OrderSystemCommands::IsMerchantOrder(const std::string& id) const {
    // A filled order has left the cache and no longer counts, so a second fill of the same id is
    // turned away by RecordFilled.
    return activeSet_ && !Crafting().OrderSetRefreshing && remainingOrdersCache_.count(id) > 0;
}

std::string OrderSystemCommands::SetRewardClaimKey(int setIndex) {
    return *Rewards::RewardClaimKeys::Key("merchant", "set:" + std::to_string(setIndex));
}

// `order` is read again after its card is erased, so it must not refer to the entry in
// remainingOrdersCache_.
void OrderSystemCommands::RecordFilled(const Orders::OrderWrapper& order) {
    if (!IsMerchantOrder(order.Id)) {
        Engine::Log::Warning("[OrderSystemCommands] " + order.Id + " is no order of the current set");
        return;
    }
    auto& crafting = Crafting();
    if (!crafting.FilledOrders) crafting.FilledOrders = std::map<int, std::vector<std::string>>();
    auto& filled = (*crafting.FilledOrders)[activeSet_->ActiveSetIndex];
    // Recorded before the set can complete, under the index that CompleteSet is about to move on
    // from.
    if (std::find(filled.begin(), filled.end(), order.Id) == filled.end()) filled.push_back(order.Id);
    remainingOrdersCache_.erase(order.Id);
    Engine::Log::Info("[OrderSystemCommands] Filled " + order.Id);
    // Empty places never got a card, so they do not hold up completion.
    if (remainingOrdersCache_.empty()) CompleteSet();
    crafting_->ForceSave();
    // How far the set has come, for the strip's bar over the set (the cards already there stay).
    if (activeSet_)
        signals_->Fire(
            Orders::RemainingOrdersSignal{ListOf(RemainingOrders()), static_cast<int>(activeSet_->orders.size())});
}

void OrderSystemCommands::CompleteSet() {
    auto& crafting = Crafting();
    // Copied first, as it is still needed after activeSet_ is reset.
    const int index = activeSet_->ActiveSetIndex;
    if (!activeSet_->setReward.empty()) {
        Rewards::RewardSet set;
        set.Rewards = activeSet_->setReward;
        set.Reason = SetRewardReason;
        // The claim key is bound to the set's index, so completing set 3 again finds its key used,
        // pays nothing and still goes on to the next set.
        if (!ledger_->Grant(set, {SetRewardClaimKey(index)}))
            Engine::Log::Info("[OrderSystemCommands] The reward of set " + std::to_string(index) + " was paid before");
    }
    // Asked before the signal below, since the adventure tracker hears that signal and may move on
    // to another step.
    if (const auto* step = ActiveOrderSetStep()) {
        const std::string id = step->Id();
        auto& ids = crafting.CompletedOrderSetIds;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    crafting.CompletedOrderSets = index + 1;
    crafting.OrderSetRefreshStartTime = Now();
    crafting.OrderSetRefreshing = true;
    // A timer that ran out while this set was on offer has left the flag set; kept, it would bring
    // the next set without any wait.
    crafting.TriggerRefresh = false;
    crafting.IsCurrentSetDynamic = false;
    crafting.ActiveDynamicOrders.clear();
    activeSet_.reset();
    remainingOrdersCache_.clear();
    Engine::Log::Info("[OrderSystemCommands] Order set " + std::to_string(index) + " completed");
    // The finished state is saved before listeners hear of it, so what they do starts from the new
    // count and the empty set.
    crafting_->ForceSave();
    signals_->Fire(OrderSetCompletedSignal{});
    // Checked after the signal, which may have changed the adventure. The wait counts from the
    // start time set above, so that has to be stored first.
    if (!IsAdventureOrder()) TriggerRefreshIfNecessary();
}

// ---- The window -------------------------------------------------------------------------------

void OrderSystemCommands::ShowView() { InvokeView(false); }

void OrderSystemCommands::RefreshView() { InvokeView(true); }

void OrderSystemCommands::InvokeView(bool refreshDataOnly) {
    // A set that is due is brought first, so the window shows its orders rather than a countdown
    // that has ended.
    UpdateOrderRefresh();
    const auto& crafting = Crafting();
    OrderSystemView::ViewData data;
    for (const auto& [id, wrapper] : RemainingOrders()) {
        OrderSystemView::OrderListItem row;
        const auto& order = wrapper.Order;
        row.GoldReward = order.GoldReward;
        if (const auto* requirement = OrderGenerator::RequirementOf(order)) {
            // Counted on the board anew at each call; RefreshView brings the window up to date
            // after the board has changed.
            row.QtyAvailable = board_->GetAvailableCount(requirement->type, requirement->level);
            row.QtyNeeded = requirement->qtyNeeded;
            row.Icon = gameData_->GetMergeTileOrPlaceholder(requirement->type, requirement->level, {});
        }
        row.IsMet = row.QtyAvailable >= row.QtyNeeded;
        row.Data = order;
        row.OrderIndex = 0;
        row.OrderSetIndex = crafting.CompletedOrderSets;
        data.Orders.push_back(std::move(row));
    }
    if (activeSet_ && !activeSet_->setReward.empty()) data.SetReward = activeSet_->setReward.front();
    data.LoyaltyCount = player_->Data().MerchantLoyaltyCount;
    // Counts all places, filled and empty ones too: with 2 of 6 filled the window gets 4 rows and
    // a count of 6.
    data.OrderCount = activeSet_ ? static_cast<int>(activeSet_->orders.size()) : 0;
    data.Refreshing = crafting.OrderSetRefreshing;
    data.RefreshEndTime = RefreshEndTime();
    data.CompletedOrderSets = crafting.CompletedOrderSets;
    // The data travels as std::any, so the receiver must cast it to exactly
    // OrderSystemView::ViewData.
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<OrderSystemView>(),
                                                  .Data = std::any(std::move(data)),
                                                  .RefreshDataOnly = refreshDataOnly});
}

}  // namespace Pebblefen::World
