/*
 * Fills, refreshes and publishes the list of active orders. Prerequisite events only append ids to
 * the saved queue; UpdateOrderList turns queued ids into active entries, lets the social and then
 * the dynamic step use the remaining places, saves, and fires the list signals. Those two steps
 * spend per-slot allowances kept in a save record of their own. Serving shares the order map and
 * the tracker with this code, so the removals here skip orders in progress and read the handed-in
 * items before the tracker forgets them. Initialize connects the handlers that drive all this, and
 * Dispose disconnects them.
 */
#include "orders/ContinuousOrders.h"

#include <algorithm>
#include <map>

#include "board/MergeGrid.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/AreaData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/records/DynamicOrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/core/Guid.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "orders/IFriendPool.h"
#include "orders/IOrderSettings.h"
#include "orders/ITaskCompletions.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/cards/ITaskCards.h"
#include "orders/generation/DynamicOrderGeneration.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Orders {

namespace {
// Catalog data may mark a missing prerequisite with an empty string or with the word None; both
// count as no prerequisite.
bool IsNone(const std::string& id) { return id.empty() || id == "None"; }
}  // namespace

ContinuousOrders::ContinuousOrders(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<IRequirementsProcessor> processor,
    std::shared_ptr<IRequirementsChecker> checker, std::shared_ptr<Board::MergeGrid> board,
    std::shared_ptr<OrderRequirementCompletionTracker> tracker,
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
    std::shared_ptr<Framework::Data::ISaveManager<Data::DynamicOrderState>> slots,
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player, std::shared_ptr<IOrderSettings> settings,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<DynamicOrderGeneration> generation, std::shared_ptr<Framework::Core::IntervalTimers> timers,
    std::shared_ptr<OrderRewards> rewards, std::shared_ptr<IRandomSource> random,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::Runtime> runtime,
    std::shared_ptr<IOrderItemFlights> flights, std::shared_ptr<ITaskCompletions> completions,
    std::shared_ptr<Data::AreaData> areas, std::shared_ptr<ITaskCards> taskCards,
    std::shared_ptr<IOrderRewardAnimation> rewardAnimation, std::shared_ptr<Framework::Data::ISaveCommits> commits,
    Di::Optional<IMerchantOrders> merchant, Di::Optional<IFriendPool> friends,
    Di::Optional<IDebugOrderSwitch> debugOrder)
    : s_{std::move(signals),
         std::move(gameData),
         std::move(dataLoader),
         std::move(processor),
         std::move(checker),
         std::move(board),
         std::move(tracker),
         std::move(orders),
         std::move(slots),
         std::move(tasks),
         std::move(player),
         std::move(settings),
         std::move(analytics),
         std::move(time),
         std::move(generation),
         std::move(timers),
         std::move(rewards),
         std::move(random),
         std::move(scheduler),
         std::move(runtime),
         std::move(flights),
         std::move(completions),
         areas,
         taskCards,
         rewardAnimation,
         commits,
         merchant.Shared(),
         friends.Shared(),
         debugOrder.Shared()} {}

// Dispose may already have run by now: it zeroes the listener ids and clears the subscriptions, so
// a second run does nothing.
ContinuousOrders::~ContinuousOrders() { Dispose(); }

Data::OrderState& ContinuousOrders::State() const { return s_.orders->Data(); }
const Data::DynamicOrderData& ContinuousOrders::Slots() const { return s_.dataLoader->DynamicOrderData(); }

Framework::Data::SaveTime ContinuousOrders::Now() const {
    return std::chrono::floor<std::chrono::milliseconds>(s_.time->Now());
}

// Returns an empty optional when there is no commit service, and the caller's steps then run
// ungrouped. Callers keep the result in a local variable, because the commit scope lives only as
// long as that object.
std::optional<Framework::Data::ISaveCommits::Scope> ContinuousOrders::BeginCommit() {
    std::optional<Framework::Data::ISaveCommits::Scope> scope;
    if (s_.commits) scope.emplace(s_.commits->BeginCommit());
    return scope;
}

// Handlers are registered before the first seeding and rebuild, so a signal those steps trigger
// already finds them. The minute timer starts after the rebuild has set lastOrderRefresh_, and
// OrdersInitializedSignal comes last, when the list is already published. The callbacks capture
// this, so Dispose must take them off before the object goes.
void ContinuousOrders::Initialize() {
    auto& bus = *s_.signals;
    subscriptions_.push_back(bus.Subscribe<ServeOrderSignal>([this](const ServeOrderSignal& s) { ServeOrder(s); }));
    subscriptions_.push_back(
        bus.Subscribe<CompleteOrderSignal>([this](const CompleteOrderSignal& s) { CompleteOrderEffects(s); }));
    recordedListener_ = s_.completions->AddOnCompletionRecorded([this](const std::string& taskId) {
        // An empty id would equal the empty PrerequisiteTaskId of orders that wait for no task,
        // and would queue them.
        if (taskId.empty()) return;
        QueueDependentOrders(taskId);
        s_.orders->ForceSave();
    });
    // Recording a completion only queues the dependent orders and saves them; the list itself is
    // rebuilt at this separate event.
    completedListener_ = s_.completions->AddOnCompleted([this](const std::string& taskId) {
        if (!taskId.empty()) UpdateOrderList();
    });
    subscriptions_.push_back(bus.Subscribe<DropOrdersSignal>([this](const DropOrdersSignal& s) { DropOrders(s); }));
    if (!State().IsInitialized) InitOrders();
    UpdateOrderList();
    minuteListener_ = s_.timers->AddOnOneMinute([this] { PeriodicUpdateOrderList(); });
    bus.Fire(OrdersInitializedSignal{});
}

void ContinuousOrders::Dispose() {
    if (minuteListener_ != 0) s_.timers->RemoveOnOneMinute(minuteListener_);
    minuteListener_ = 0;
    if (recordedListener_ != 0) s_.completions->RemoveOnCompletionRecorded(recordedListener_);
    if (completedListener_ != 0) s_.completions->RemoveOnCompleted(completedListener_);
    recordedListener_ = completedListener_ = 0;
    subscriptions_.clear();
}

// ---- The story queue -------------------------------------------------------------------------------

bool ContinuousOrders::HasNoPrerequisites(const Data::MerchantOrderData& order) {
    return IsNone(order.PrerequisiteOrderId) && IsNone(order.PrerequisiteTaskId);
}

const Data::MerchantOrderData* ContinuousOrders::GetStaticOrder(const std::string& orderId) const {
    for (const auto& order : s_.gameData->OrderCatalog)
        if (order.UniqueId == orderId) return &order;
    return nullptr;
}

// Seeds in catalog order, but UpdateOrderList takes from the back: with A, B and C seeded, C is
// activated first. IsInitialized is saved together with the queue, so a later start does not seed
// again.
void ContinuousOrders::InitOrders() {
    auto& state = State();
    for (const auto& order : s_.gameData->OrderCatalog)
        if (HasNoPrerequisites(order)) state.OrderQueue.push_back(order.UniqueId);
    state.IsInitialized = true;
    s_.orders->ForceSave();
}

void ContinuousOrders::EnqueueOrder(const std::string& orderId) {
    auto& state = State();
    if (std::find(state.OrderQueue.begin(), state.OrderQueue.end(), orderId) != state.OrderQueue.end()) return;
    if (state.ActiveOrders.count(orderId)) return;
    state.OrderQueue.push_back(orderId);
}

bool ContinuousOrders::AreFriendOrdersEnabled() const {
    return s_.settings->IsSocialEnabled() && State().IsSocialOrdersAvailable;
}

// The trigger task lets the social orders that wait for it into the queue even while
// IsSocialOrdersAvailable is still false; other tasks queue social orders only once that flag is
// set. IsSocialEnabled is required in both cases.
void ContinuousOrders::QueueDependentOrders(const std::string& taskId) {
    const bool isTrigger = s_.settings->IsSocialEnabled() && taskId == s_.settings->DynamicOrdersTaskTrigger();
    const bool friends = AreFriendOrdersEnabled();
    for (const auto& order : s_.gameData->OrderCatalog)
        if (order.PrerequisiteTaskId == taskId && (!order.IsSocial || friends || isTrigger))
            EnqueueOrder(order.UniqueId);
}

void ContinuousOrders::QueueDependentOrders(const Data::MerchantOrderData& served) {
    const bool friends = AreFriendOrdersEnabled();
    for (const auto& order : s_.gameData->OrderCatalog)
        if (order.PrerequisiteOrderId == served.UniqueId && (!order.IsSocial || friends)) EnqueueOrder(order.UniqueId);
}

// ---- The list --------------------------------------------------------------------------------------

void ContinuousOrders::UpdateOrderList() {
    auto& state = State();
    while (!state.OrderQueue.empty() && static_cast<int>(state.ActiveOrders.size()) < MaxActiveOrders) {
        const std::string id = state.OrderQueue.back();
        state.OrderQueue.pop_back();
        const Data::MerchantOrderData* order = GetStaticOrder(id);
        if (!order) {
            // The catalog lost it (a content update): it can never be activated.
            Engine::Log::Warning("[ContinuousOrders] Queued order " + id +
                                 " is not in the catalog; dropped from the queue");
            continue;
        }
        Entry entry(*order, false);
        if (entry.NpcId == Data::DialogCharacter::None) entry.NpcId = SelectRandomNpc();
        entry.PassPoints = std::max(entry.PassPoints, 1);
        // emplace leaves an existing entry untouched, so an id that is already active keeps its
        // saved state and is not reported as active twice.
        if (state.ActiveOrders.emplace(id, entry).second)
            LogOrderEvent(id, "Active", entry, GetBoardDraw(entry.RequirementList));
    }
    AddSocialOrders();
    AddDynamicOrders();
    s_.orders->ForceSave();
    // The count covers the whole ActiveOrders map, while the list leaves out blocked friends'
    // orders, so the two can differ.
    s_.signals->Fire(RemainingOrdersSignal{GetRemainingOrders(), static_cast<int>(state.ActiveOrders.size())});
    s_.signals->Fire(OrderListUpdatedSignal{});
    // Every rebuild, whatever caused it, restarts the periodic refresh interval.
    lastOrderRefresh_ = Now();
}

void ContinuousOrders::AddSocialOrders() {
    auto& state = State();
    if (!AreFriendOrdersEnabled()) {
        // Friends' orders off: they leave the list (the tutorial's stays); what was handed in to
        // them is given back, so nothing the player gave is lost with them.
        std::vector<std::string> gone;
        // Keys are gathered first because erasing inside this loop would invalidate its iterator.
        // An order in progress is left for a later rebuild, so its completion still finds the
        // entry.
        for (const auto& [key, entry] : state.ActiveOrders)
            if (entry.IsSocial && entry.SocialId != Data::MerchantOrderData::TutorialSocialId && !IsInProgress(key))
                gone.push_back(key);
        if (gone.empty()) return;
        auto commit = BeginCommit();
        for (const auto& key : gone) {
            const auto handedIn = s_.tracker->GetAddedTiles(key);
            state.ActiveOrders.erase(key);
            s_.tracker->ForgetOrder(key);
            Refund(handedIn, key);
        }
        s_.orders->ForceSave();
        return;
    }
    if (!s_.friends || !s_.friends->IsFriendPoolReady()) {
        if (!toldFriendsMissing_) {
            toldFriendsMissing_ = true;
            Engine::Log::Info("[ContinuousOrders] No friends in the pool yet: no friends' orders are made");
        }
        return;
    }
    for (const auto& slot : Slots().Slots) {
        if (static_cast<int>(state.ActiveOrders.size()) >= MaxActiveOrders) break;
        if (!slot.IsSocial) continue;
        const bool held = std::any_of(state.ActiveOrders.begin(), state.ActiveOrders.end(), [&](const auto& e) {
            return e.second.IsSocial && e.second.DynamicSlot == slot.Id;
        });
        // A held slot is skipped without refreshing its allowance; the elapsed intervals are
        // credited on the next look, because RefreshSlotQueue works from the saved time.
        if (held || !IsOrderAvailableInSlotQueue(slot)) continue;
        std::vector<FriendOrderAuthor> free;
        for (auto& author : s_.friends->ActiveFriends())
            if (!state.HasFriendOrder(author.UserId)) free.push_back(std::move(author));
        // With no free friend for this slot there is none for the later slots either, so the loop
        // ends and no allowance is spent.
        if (free.empty()) break;
        const auto& author = free[static_cast<std::size_t>(s_.random->Range(0, static_cast<int>(free.size())))];
        auto& allowance = s_.slots->Data().Slots[slot.Id];
        // IsOrderAvailableInSlotQueue has already created this record and found QueueSize above
        // zero, so the decrement cannot go negative.
        --allowance.QueueSize;
        Entry entry = s_.generation->GenerateOrder(slot);
        entry.DynamicSlot = slot.Id;
        entry.IsDynamic = true;
        entry.IsSocial = true;
        entry.SocialId = author.UserId;
        entry.IsCosmeticRewardsAvailable = slot.IsCosmeticRewardsAvailable;
        entry.CardPackRewards = slot.CardPackRewards;
        entry.PassPoints = slot.PassPoints;
        if (entry.NpcId == Data::DialogCharacter::None) entry.NpcId = SelectRandomNpc();
        state.ActiveOrders[entry.UniqueId] = entry;
        LogOrderEvent(entry.UniqueId, "Active", entry, GetBoardDraw(entry.RequirementList));
        Engine::Log::Info("[ContinuousOrders] Friend " + author.Username + " asks for order " + entry.UniqueId);
    }
    s_.slots->ForceSave();
}

// A slot seen for the first time starts with its full allowance. The refresh runs before the
// check, so an allowance that has just come due counts at once.
bool ContinuousOrders::IsOrderAvailableInSlotQueue(const Data::DynamicOrderData::SlotEntry& slot) {
    auto& saved = s_.slots->Data().Slots;
    if (!saved.count(slot.Id)) saved[slot.Id] = {slot.QueueSize, Now()};
    RefreshSlotQueue(slot);
    return s_.generation->CanGenerate(slot) && saved[slot.Id].QueueSize > 0;
}

// Adds one order for each interval passed, up to the slot's limit. With a limit of 5, one order
// left, a 10 minute interval and a last time of 12:00, a look at 12:25 credits 12:10 and 12:20:
// three orders are left, the saved time is 12:20, and the odd five minutes still count toward the
// next one. The comparison is strict, so an interval that ends exactly now waits for a later look.
void ContinuousOrders::RefreshSlotQueue(const Data::DynamicOrderData::SlotEntry& slot) {
    auto& saved = s_.slots->Data().Slots[slot.Id];
    const auto now = Now();
    const auto interval = std::chrono::minutes(slot.EnqueueTimeInMinutes);
    while (saved.QueueSize < slot.QueueSize && saved.LastEnqueueTime + interval < now) {
        ++saved.QueueSize;
        saved.LastEnqueueTime += interval;
    }
    // A full slot restarts its clock, so waiting time is not banked: once an order is taken, the
    // next one needs a whole interval from the last look at the full slot.
    if (saved.QueueSize == slot.QueueSize) saved.LastEnqueueTime = now;
}

void ContinuousOrders::AddDynamicOrders() {
    auto& state = State();
    if (static_cast<int>(state.ActiveOrders.size()) >= MaxActiveOrders || !state.IsDynamicOrdersAvailable) return;
    for (const auto& slot : Slots().Slots) {
        if (static_cast<int>(state.ActiveOrders.size()) >= MaxActiveOrders) break;
        if (slot.IsSocial) continue;
        const bool held = std::any_of(state.ActiveOrders.begin(), state.ActiveOrders.end(), [&](const auto& e) {
            return !e.second.IsSocial && e.second.DynamicSlot == slot.Id;
        });
        if (held) continue;
        if (IsOrderAvailableInSlotQueue(slot)) AddDynamicOrder(slot);
    }
    s_.slots->ForceSave();
}

// The allowance is spent before generation, so the caller must first have had CanGenerate
// confirmed through IsOrderAvailableInSlotQueue.
void ContinuousOrders::AddDynamicOrder(const Data::DynamicOrderData::SlotEntry& slot) {
    auto& allowance = s_.slots->Data().Slots[slot.Id];
    if (allowance.QueueSize <= 0) return;
    --allowance.QueueSize;
    Entry entry = s_.generation->GenerateOrder(slot);
    entry.DynamicSlot = slot.Id;
    entry.IsDynamic = true;
    entry.IsCosmeticRewardsAvailable = slot.IsCosmeticRewardsAvailable;
    entry.CardPackRewards = slot.CardPackRewards;
    entry.PassPoints = slot.PassPoints;
    if (entry.NpcId == Data::DialogCharacter::None) entry.NpcId = SelectRandomNpc();
    State().ActiveOrders[entry.UniqueId] = entry;
    LogOrderEvent(entry.UniqueId, "Active", entry, GetBoardDraw(entry.RequirementList));
}

// The repair check runs at each minute tick, even when the refresh interval is below 1 and
// periodic rebuilds are off.
void ContinuousOrders::PeriodicUpdateOrderList() {
    if (RepairStalledOrderChain()) {
        UpdateOrderList();
        return;
    }
    const int interval = Slots().OrderRefreshIntervalMinutes;
    if (interval < 1) return;
    if (Now() - lastOrderRefresh_ >= std::chrono::minutes(interval)) UpdateOrderList();
}

// Returns true only when it has just opened dynamic orders, which tells the caller to rebuild.
// Whatever leaves the stall unproven, such as missing task cards or no open task, returns false
// and changes nothing. Once the flag is set and saved, the first check ends later calls.
bool ContinuousOrders::RepairStalledOrderChain() {
    auto& state = State();
    if (!state.IsInitialized || state.IsDynamicOrdersAvailable || !state.OrderQueue.empty() ||
        s_.tasks->Data().StoryComplete)
        return false;
    for (const auto& [key, entry] : state.ActiveOrders)
        if (entry.IsStory()) return false;
    if (!s_.taskCards) return false;
    std::vector<std::shared_ptr<TaskCardInfo>> open;
    for (const auto& card : s_.taskCards->AvailableTaskList())
        if (card && card->Type == TaskCardInfo::TaskType::Task) open.push_back(card);
    if (open.empty()) return false;
    for (const auto& card : open) {
        // A task that is already met, or has no requirements, is not waiting for currency, so the
        // chain is not taken as stalled. A missing IsRequirementMet callback counts as not met.
        if ((card->IsRequirementMet && card->IsRequirementMet()) || !card->Requirements) return false;
        for (const auto& r : card->RequirementList())
            if (!r.IsCurrency()) return false;
    }
    state.IsDynamicOrdersAvailable = true;
    s_.orders->ForceSave();
    const std::string last = state.LastOrderServed ? state.LastOrderServed->UniqueId : "None";
    Engine::Log::Warning("[ContinuousOrders] Story order chain stalled after '" + last + "' (" +
                         std::to_string(s_.tasks->Data().CompletedTasksHash.size()) +
                         " tasks complete); unlocking dynamic orders.");
    s_.analytics->Invoke(Core::PebblefenEvents::OrderAction,
                         {{"Id", last}, {"Reason", "ChainStalled"}, {"Type", "Inventory"}});
    return true;
}

// With a catalog of 20 orders, a story order at index 4 ranks 4 and an order in the slot at index
// 2 ranks 22; an order with an unknown slot ranks last. Equal ranks fall back to the key, which
// keeps the sequence the same between calls. Blocked friends' orders are only hidden: they stay in
// ActiveOrders and still count toward the limit.
OrderList ContinuousOrders::GetRemainingOrders() const {
    const auto& state = State();
    const auto& blocked = s_.player->Data().BlockedUsers;
    // Story orders in catalog order, then slot orders in slot order, then anything else.
    const auto rank = [&](const std::string& key, const Entry& entry) -> std::pair<int, std::string> {
        const auto& catalog = s_.gameData->OrderCatalog;
        if (entry.DynamicSlot.empty())
            for (std::size_t i = 0; i < catalog.size(); ++i)
                if (catalog[i].UniqueId == key) return {static_cast<int>(i), key};
        const int slot = Slots().SlotIndex(entry.DynamicSlot);
        if (slot >= 0) return {static_cast<int>(catalog.size()) + slot, key};
        return {std::numeric_limits<int>::max(), key};
    };
    std::vector<std::pair<std::pair<int, std::string>, const Entry*>> ranked;
    for (const auto& [key, entry] : state.ActiveOrders) {
        if (entry.IsSocial && blocked.count(entry.SocialId)) continue;
        ranked.push_back({rank(key, entry), &entry});
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    OrderList list;
    for (const auto& [r, entry] : ranked) list.emplace_back(r.second, entry->GetMerchantOrderData());
    return list;
}

// The areas' lists are simply joined, so a character named by several areas appears several times
// and has more chances in a random pick.
std::vector<Data::DialogCharacter> ContinuousOrders::GetAvailableNpcs() const {
    if (!s_.areas) return {};
    std::vector<Data::DialogCharacter> npcs = s_.areas->InitialAvailableNpcs();
    for (const auto& area : s_.tasks->Data().CompletedAreas)
        if (const Data::Area* found = s_.areas->Areas.Find(area))
            npcs.insert(npcs.end(), found->AvailableNpcs.begin(), found->AvailableNpcs.end());
    return npcs;
}

// Narrows the choice in steps: characters with an active order are left out, then the last served
// one, but only if someone else remains. With A, B and C available, A active and B served last, C
// is chosen. If nobody is left, a character already in use is repeated. Without areas the answer
// is None, and no error is logged.
Data::DialogCharacter ContinuousOrders::SelectRandomNpc() {
    if (!s_.areas && !toldNoAreas_) {
        toldNoAreas_ = true;
        Engine::Log::Info("[ContinuousOrders] No story areas yet: orders that name no customer get none");
    }
    auto npcs = GetAvailableNpcs();
    const auto& state = State();
    std::erase_if(npcs, [&](Data::DialogCharacter npc) {
        return std::any_of(state.ActiveOrders.begin(), state.ActiveOrders.end(),
                           [npc](const auto& e) { return e.second.NpcId == npc; });
    });
    const Data::DialogCharacter last =
        state.LastOrderServed ? state.LastOrderServed->NpcId : Data::DialogCharacter::None;
    if (std::any_of(npcs.begin(), npcs.end(), [last](Data::DialogCharacter npc) { return npc != last; }))
        std::erase(npcs, last);
    if (!npcs.empty()) return npcs[static_cast<std::size_t>(s_.random->Range(0, static_cast<int>(npcs.size())))];
    if (!s_.areas) return Data::DialogCharacter::None;
    Engine::Log::Error("Generating dynamic order with a duplicate npc id");
    std::vector<Data::DialogCharacter> used;
    for (const auto& [key, entry] : state.ActiveOrders) used.push_back(entry.NpcId);
    if (used.empty()) {
        Engine::Log::Error("No random NPCs available to fill order");
        return Data::DialogCharacter::None;
    }
    return used[static_cast<std::size_t>(s_.random->Range(0, static_cast<int>(used.size())))];
}

void ContinuousOrders::ResetSocialOrderSlots() {
    // The earliest possible time makes every interval look overdue, so RefreshSlotQueue fills a
    // slot to its limit at the next look and then sets the time to now. Slots without a saved
    // record need nothing, as they start full.
    for (auto& [id, slot] : s_.slots->Data().Slots) slot.LastEnqueueTime = Framework::Data::SaveTime::min();
    UpdateOrderList();
}

// ---- Dropping --------------------------------------------------------------------------------------

void ContinuousOrders::DropOrders(const DropOrdersSignal& signal) {
    auto& state = State();
    OrderList dropped;
    for (const auto& [key, entry] : state.ActiveOrders) {
        if (IsInProgress(entry.UniqueId)) continue;
        const bool asks =
            std::any_of(entry.RequirementList.begin(), entry.RequirementList.end(),
                        [&](const Data::TaskRequirement& r) { return r.IsTile() && signal.Types.count(r.Type()); });
        if (asks) dropped.emplace_back(key, entry.GetMerchantOrderData());
    }
    if (dropped.empty()) return;
    // Fired while the orders are still in the active map, so listeners can still look them up.
    s_.signals->Fire(RemoveOrdersSignal{dropped});
    HandedIn refunds;
    {
        // Removal, refund and the taker's callback share one commit, which closes before the
        // dependents are queued.
        auto commit = BeginCommit();
        for (const auto& order : dropped) {
            // Looked up again because a listener of RemoveOrdersSignal may have removed the order
            // already.
            auto it = state.ActiveOrders.find(order.Id);
            if (it == state.ActiveOrders.end()) continue;
            const Entry entry = it->second;
            state.ActiveOrders.erase(it);
            auto items = s_.tracker->GetAddedTiles(entry.UniqueId);
            s_.tracker->ForgetOrder(entry.UniqueId);
            // Without a taker the items come back to the player here.
            if (!signal.OnDropped) Refund(items, entry.UniqueId);
            refunds.insert(refunds.end(), items.begin(), items.end());
            LogOrderEvent(entry.UniqueId, signal.Reason, entry, std::nullopt);
        }
        s_.orders->ForceSave();
        if (signal.OnDropped) signal.OnDropped(refunds);
    }
    std::set<std::string> visited;
    for (const auto& order : dropped) QueueDependentsOfDropped(signal.Types, order.Id, visited);
    UpdateOrderList();
}

// A follower that also asks for a dropped kind is skipped, and its own followers are tried in its
// place. If A is dropped, B follows A and needs a dropped kind, and C follows B without needing
// one, then C is queued. The visited set stops a prerequisite loop from recursing for ever.
void ContinuousOrders::QueueDependentsOfDropped(const std::set<Data::TileType>& types, const std::string& orderId,
                                                std::set<std::string>& visited) {
    if (!visited.insert(orderId).second) return;
    const bool friends = AreFriendOrdersEnabled();
    for (const auto& order : s_.gameData->OrderCatalog) {
        if (order.PrerequisiteOrderId != orderId || (order.IsSocial && !friends)) continue;
        const bool needsDropped =
            std::any_of(order.RequirementList.begin(), order.RequirementList.end(),
                        [&](const Data::TaskRequirement& r) { return r.IsTile() && types.count(r.Type()); });
        if (needsDropped)
            QueueDependentsOfDropped(types, order.UniqueId, visited);
        else
            State().OrderQueue.push_back(order.UniqueId);
    }
}

void ContinuousOrders::Refund(const HandedIn& items, const std::string& orderId) {
    // Each handed-in item becomes a reward of its own and keeps its level, so a level 4 item comes
    // back as level 4.
    for (const auto& item : items) {
        Data::RewardData reward;
        reward.Type = Data::RewardType::Tile;
        reward.Value = Data::ToString(item.Type);
        reward.Level = item.Level;
        s_.signals->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, RefundReason, orderId, "", ""});
    }
}

// ---- Reports ---------------------------------------------------------------------------------------

std::pair<int, int> ContinuousOrders::GetBoardDraw(const std::vector<Data::TaskRequirement>& requirements) const {
    // Works out how far the board covers the requirements, as tiles used and value still missing,
    // counting two tiles of one level as one of the next. A level 3 item is worth 8: one level 2
    // tile covers 4 and two level 1 tiles cover the rest, which gives 3 tiles and a need of 0.
    // With the level 2 tile alone, the need is 4 level 0 tiles. The counted map remembers tiles
    // already drawn, so two requirements do not claim the same one.
    std::map<std::pair<Data::TileType, int>, int> counted;
    int tiles = 0, need = 0;
    for (const auto& r : requirements) {
        if (!r.IsTile() || r.QtyNeeded() <= 0) continue;
        for (int unit = 0; unit < r.QtyNeeded(); ++unit) {
            long long left = 1LL << std::min(r.Level(), 40);
            for (int level = r.Level(); level >= 0 && left > 0; --level) {
                const int available = level == r.Level() ? s_.board->GetAvailableCount(r.Type(), level)
                                                         : s_.board->GetAvailableCountForMerging(r.Type(), level);
                int& already = counted[{r.Type(), level}];
                // The shift rounds down, so a tile is not drawn for more than is missing: with 3
                // missing, one level 1 tile is taken and level 0 must cover the last 1.
                const long long take = std::min<long long>(available - already, left >> std::min(level, 40));
                if (take <= 0) continue;
                already += static_cast<int>(take);
                left -= take << level;
                tiles += static_cast<int>(take);
            }
            need += static_cast<int>(std::max(0LL, left));
        }
    }
    return {tiles, need};
}

// Requirement fields are numbered from 1, so the first one gives Requirement1Type,
// Requirement1Level and Requirement1Qty. Board figures are passed when an order becomes active; a
// dropped order passes none, and those two fields are left out.
void ContinuousOrders::LogOrderEvent(const std::string& id, const std::string& reason, const Entry& entry,
                                     std::optional<std::pair<int, int>> draw) {
    Framework::Core::EventParameters p = {
        {"Id", id}, {"Reason", reason}, {"Type", entry.IsSocial ? "Social" : "Inventory"}, {"Slot", entry.DynamicSlot}};
    if (entry.IsSocial) p.emplace_back("FirebaseIdOrder", entry.SocialId);
    for (std::size_t i = 0; i < entry.RequirementList.size(); ++i) {
        const auto& r = entry.RequirementList[i];
        const std::string n = std::to_string(i + 1);
        p.emplace_back("Requirement" + n + "Type",
                       r.IsTile() ? Data::ToString(r.Type()) : Data::ToString(r.Currency()));
        p.emplace_back("Requirement" + n + "Level", std::to_string(r.level));
        p.emplace_back("Requirement" + n + "Qty", std::to_string(r.QtyNeeded()));
    }
    if (draw) {
        p.emplace_back("BoardTiles", std::to_string(draw->first));
        p.emplace_back("BoardNeed", std::to_string(draw->second));
    }
    s_.analytics->Invoke(Core::PebblefenEvents::OrderAction, p);
}

}  // namespace Pebblefen::Orders
