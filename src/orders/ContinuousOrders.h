#pragma once
// The customer orders on offer: at most six at a time, saved in OrderState.ActiveOrders. Free
// places are filled in a fixed priority: story orders from the catalog queue (ids appended at the
// end and taken from the end), then friends' orders in the social slots, then generated orders in
// the other dynamic slots, each slot only as far as its time-based allowance permits. After every
// change the whole list is published (RemainingOrdersSignal) in the order the strip shows it:
// story orders in catalog order, then slot orders in slot order.
//
// The list is rebuilt when a task completes, after each served order, every refresh interval
// (OrderRefreshIntervalMinutes, looked at once a minute), and when the story chain has run dry
// while every open task waits for currency only (dynamic orders then open). Orders that ask for
// items a retiring producer no longer makes are dropped, their handed-in items given back.
//
// Serving (ContinuousOrdersServe.cpp): a serve flies the missing items into the card, then takes
// them, pays the order and removes it in one save commit, after checking once more that the items
// are still there (a stop at any moment leaves the order either unpaid with its items, or paid
// without them; an item that vanished during the flight aborts the serve, unpaid). A hand-in
// completion pays and removes the fully handed-in order the same way. The rewards that arrive as
// items are granted once per order under its claim key (OrderRewards::GrantItemRewards).
//
// Friends' orders come from the social feed's friend pool (IFriendPool): each social slot of the
// dynamic order data holds one, authored by a pool friend who has no open order, generated like
// the slot's dynamic orders. Without the pool none is made (said once in the log); friends'
// orders already on offer are removed while friends' orders are off, their handed-in items given
// back.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/DialogCharacter.h"
#include "data/DynamicOrderData.h"
#include "data/MerchantOrderData.h"
#include "data/records/OrderState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "orders/IDebugOrderSwitch.h"
#include "orders/OrderSignals.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Runtime;
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
class AreaData;
class GameData;
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Orders {

using Engine::IRandomSource;
}  // namespace Pebblefen::Orders
namespace Pebblefen::Board {
class MergeGrid;
}  // namespace Pebblefen::Board
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class PlayerState;
class DynamicOrderState;
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Orders {

class DynamicOrderGeneration;
class IOrderItemFlights;
class ITaskCompletions;
class IOrderRewardAnimation;
class IMerchantOrders;
class IFriendPool;
class IOrderSettings;
class IRequirementsChecker;
class IRequirementsProcessor;
class ITaskCards;
class OrderRequirementCompletionTracker;
class OrderRewards;

class ContinuousOrders final : public Di::IInitializable, public Di::IDisposable {
public:
    using Entry = Data::OrderState::ActiveOrderEntry;
    using HandedIn = DropOrdersSignal::HandedIn;

    static constexpr int MaxActiveOrders = 6;
    static constexpr int FriendOrderCooldownInMinutes = 3;
    static constexpr double CollectSeconds = 1.0;
    static constexpr double FriendThanksSeconds = 2.5;
    static constexpr double PanicSeconds = 5.0;
    static constexpr const char* FillOrderReason = "FillOrder";
    static constexpr const char* RefundReason = "OrderRefund";

    struct Services {
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Data::GameData> gameData;
        std::shared_ptr<Data::IDataLoader> dataLoader;
        std::shared_ptr<IRequirementsProcessor> processor;
        std::shared_ptr<IRequirementsChecker> checker;
        std::shared_ptr<Board::MergeGrid> board;
        std::shared_ptr<OrderRequirementCompletionTracker> tracker;
        std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders;
        std::shared_ptr<Framework::Data::ISaveManager<Data::DynamicOrderState>> slots;
        std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks;
        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player;
        std::shared_ptr<IOrderSettings> settings;
        std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
        std::shared_ptr<Framework::Core::ITimeProvider> time;
        std::shared_ptr<DynamicOrderGeneration> generation;
        std::shared_ptr<Framework::Core::IntervalTimers> timers;
        std::shared_ptr<OrderRewards> rewards;
        std::shared_ptr<IRandomSource> random;
        std::shared_ptr<Async::Scheduler> scheduler;
        std::shared_ptr<Engine::Runtime> runtime;
        std::shared_ptr<IOrderItemFlights> flights;
        std::shared_ptr<ITaskCompletions> completions;
        std::shared_ptr<Data::AreaData> areas;                   // may be null
        std::shared_ptr<ITaskCards> taskCards;                   // may be null
        std::shared_ptr<IOrderRewardAnimation> rewardAnimation;  // may be null
        std::shared_ptr<Framework::Data::ISaveCommits> commits;  // may be null
        std::shared_ptr<IMerchantOrders> merchant;               // may be null: no merchant here
        std::shared_ptr<IFriendPool> friends;                    // may be null: no social layer
        std::shared_ptr<IDebugOrderSwitch> debugOrder;           // may be null: no debug settings
    };

    using Deps =
        Di::Deps<Di::SignalBus, Data::GameData, Data::IDataLoader, IRequirementsProcessor, IRequirementsChecker,
                 Board::MergeGrid, OrderRequirementCompletionTracker, Framework::Data::ISaveManager<Data::OrderState>,
                 Framework::Data::ISaveManager<Data::DynamicOrderState>, Framework::Data::ISaveManager<Data::TaskState>,
                 Framework::Data::ISaveManager<Data::PlayerState>, IOrderSettings, Core::ISendAnalyticsCommand,
                 Framework::Core::ITimeProvider, DynamicOrderGeneration, Framework::Core::IntervalTimers, OrderRewards,
                 IRandomSource, Async::Scheduler, Engine::Runtime, IOrderItemFlights, ITaskCompletions, Data::AreaData,
                 ITaskCards, IOrderRewardAnimation, Framework::Data::ISaveCommits, Di::Optional<IMerchantOrders>,
                 Di::Optional<IFriendPool>, Di::Optional<IDebugOrderSwitch>>;
    ContinuousOrders(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                     std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<IRequirementsProcessor> processor,
                     std::shared_ptr<IRequirementsChecker> checker, std::shared_ptr<Board::MergeGrid> board,
                     std::shared_ptr<OrderRequirementCompletionTracker> tracker,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::DynamicOrderState>> slots,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                     std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                     std::shared_ptr<IOrderSettings> settings, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                     std::shared_ptr<Framework::Core::ITimeProvider> time,
                     std::shared_ptr<DynamicOrderGeneration> generation,
                     std::shared_ptr<Framework::Core::IntervalTimers> timers, std::shared_ptr<OrderRewards> rewards,
                     std::shared_ptr<IRandomSource> random, std::shared_ptr<Async::Scheduler> scheduler,
                     std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<IOrderItemFlights> flights,
                     std::shared_ptr<ITaskCompletions> completions, std::shared_ptr<Data::AreaData> areas,
                     std::shared_ptr<ITaskCards> taskCards, std::shared_ptr<IOrderRewardAnimation> rewardAnimation,
                     std::shared_ptr<Framework::Data::ISaveCommits> commits,
                     Di::Optional<IMerchantOrders> merchant = {}, Di::Optional<IFriendPool> friends = {},
                     Di::Optional<IDebugOrderSwitch> debugOrder = {});
    ~ContinuousOrders() override;

    // Subscriptions, the first seeding, the first rebuild, the minute tick, OrdersInitializedSignal.
    void Initialize() override;
    void Dispose() override;

    // ---- The list ----
    void InitOrders();
    void UpdateOrderList();
    void PeriodicUpdateOrderList();
    bool RepairStalledOrderChain();
    // The orders on offer in the strip's order (blocked friends' orders left out).
    OrderList GetRemainingOrders() const;
    Data::DialogCharacter SelectRandomNpc();
    // The debug menu's refill of every slot allowance, then a rebuild.
    void ResetSocialOrderSlots();

    // ---- The story queue ----
    void QueueDependentOrders(const std::string& taskId);
    void QueueDependentOrders(const Data::MerchantOrderData& order);
    // Appends unless already queued or active.
    void EnqueueOrder(const std::string& orderId);
    static bool HasNoPrerequisites(const Data::MerchantOrderData& order);
    // The catalog order, or null when the catalog no longer has it.
    const Data::MerchantOrderData* GetStaticOrder(const std::string& orderId) const;

    // ---- Dropping ----
    void DropOrders(const DropOrdersSignal& signal);

    // ---- Serving ----
    void ServeOrder(const ServeOrderSignal& signal);
    void CompleteOrderEffects(const CompleteOrderSignal& signal);
    bool IsInProgress(const std::string& uniqueId) const { return completionsInProgress_.count(uniqueId) > 0; }
    // Some serve or completion is running.
    bool AnyInProgress() const { return !completionsInProgress_.empty(); }

private:
    // ---- List steps ----
    void AddSocialOrders();
    void AddDynamicOrders();
    void AddDynamicOrder(const Data::DynamicOrderData::SlotEntry& slot);
    bool IsOrderAvailableInSlotQueue(const Data::DynamicOrderData::SlotEntry& slot);
    void RefreshSlotQueue(const Data::DynamicOrderData::SlotEntry& slot);
    std::vector<Data::DialogCharacter> GetAvailableNpcs() const;
    std::pair<int, int> GetBoardDraw(const std::vector<Data::TaskRequirement>& requirements) const;
    void LogOrderEvent(const std::string& id, const std::string& reason, const Entry& entry,
                       std::optional<std::pair<int, int>> draw);
    bool AreFriendOrdersEnabled() const;
    void QueueDependentsOfDropped(const std::set<Data::TileType>& types, const std::string& orderId,
                                  std::set<std::string>& visited);
    // Gives handed-in items back to the player's reward queue.
    void Refund(const HandedIn& items, const std::string& orderId);
    std::optional<Framework::Data::ISaveCommits::Scope> BeginCommit();
    Framework::Data::SaveTime Now() const;
    Data::OrderState& State() const;
    const Data::DynamicOrderData& Slots() const;

    // ---- Serving steps ----
    // The start both share: the serve actions off, the board's highlights cleared, the order
    // taken into progress; false (and an error logged) for an order already in progress.
    bool BeginCompletion(const std::string& uniqueId);
    // The end both share: a settled order is finalised, any other released.
    Async::Task<void> EndCompletion(OrderWrapper wrapper, std::optional<Entry> settled);
    Async::Task<void> Serve(OrderWrapper wrapper);
    Async::Task<void> Complete(OrderWrapper wrapper);
    // Publishes a settled order's end: the filled signal, the rebuilt list, the report, then the
    // debug order when its switch is on.
    Async::Task<void> FinalizeOrder(OrderWrapper wrapper, Entry entry);
    // Takes what is still missing, pays and removes the order, queues what waited for it, in one
    // save commit; the removed entry, or none (and nothing done) when the order's items are not
    // all at hand. Throws when the order is no longer active.
    std::optional<Entry> SettleOrder(const OrderWrapper& wrapper);
    void AddDebugOrder();
    void TryPanic(const std::exception& e);
    void SetServeAvailable(bool available);

    Services s_;
    std::set<std::string> completionsInProgress_;
    // The merchant's orders settled and not yet finalised: they have no active-order entry.
    std::set<std::string> merchantFills_;
    Framework::Data::SaveTime lastOrderRefresh_ = Framework::Data::SaveTime::min();
    std::uint64_t minuteListener_ = 0;
    std::uint64_t recordedListener_ = 0, completedListener_ = 0;
    bool toldFriendsMissing_ = false;
    bool toldNoAreas_ = false;
    bool panicking_ = false;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Orders
