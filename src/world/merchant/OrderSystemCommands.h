#pragma once
// The merchant of the trading building: a set of orders at a time, on the card strip as ordinary
// order cards and listed in the merchant's window with its loyalty stamps and the countdown to
// the next set. The set is one prepared for the running adventure's order-set step, or a
// "dynamic" one picked from the order catalog among what the player can make (OrderGenerator).
//
// States, kept in the crafting state: waiting (OrderSetRefreshing; the window counts down),
// due (TriggerRefresh too; the next Register or window opening brings the set) and active.
// Outside an adventure the wait lasts the remote "OrderRefreshInMinutes" from the last set's
// completion, timed by the game's clock (ITimeProvider).
//
// The merchant's cards are served through the order service, which asks here whether an id is
// the merchant's and hands the fill over (IMerchantOrders): the fill is recorded in FilledOrders
// for the set's index and leaves the strip; the set's last fill pays its set reward once (claim
// key "merchant:set:{index}"), counts the set completed (and the adventure step's id with it),
// fires OrderSetCompletedSignal and starts the wait from now.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/MerchantOrderData.h"
#include "data/RewardData.h"
#include "framework/data/ISaveData.h"
#include "framework/data/ISaveManager.h"
#include "orders/IMerchantOrders.h"
#include "orders/OrderWrapper.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Async {
class Scheduler;
}
namespace Pebblefen::Board {
class MergeGrid;
}
namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Data {
class AdventureStepOrderSet;
class CraftingState;
class GameData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}
namespace Pebblefen::Rewards {
class RewardLedger;
}

namespace Pebblefen::World {

class AdventureTracker;
class OrderGenerator;
class TradingBuilding;

// A merchant's set was completed (heard by the adventure tracker).
struct OrderSetCompletedSignal {};

class OrderSystemCommands final : public Orders::IMerchantOrders,
                                  public Di::IInitializable,
                                  public Di::IDisposable,
                                  public std::enable_shared_from_this<OrderSystemCommands> {
public:
    using Interfaces = Di::Interfaces<Orders::IMerchantOrders>;
    using RemainingMap = std::map<std::string, Orders::OrderWrapper>;
    using SaveTime = Framework::Data::SaveTime;

    static constexpr int DefaultRefreshMinutes = 20;
    static constexpr int DynamicSetSize = 6;
    static constexpr const char* SetRewardReason = "OrderSetCompleted";

    using Deps = Di::Deps<Di::SignalBus, Framework::Data::ISaveManager<Data::CraftingState>,
                          Framework::Data::ISaveManager<Data::PlayerState>, Board::MergeGrid, Data::GameData,
                          Di::Optional<TradingBuilding>, OrderGenerator, Core::IServerSettings, AdventureTracker,
                          Framework::Core::ITimeProvider, Async::Scheduler, Rewards::RewardLedger>;
    OrderSystemCommands(std::shared_ptr<Di::SignalBus> signals,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                        std::shared_ptr<Board::MergeGrid> board, std::shared_ptr<Data::GameData> gameData,
                        Di::Optional<TradingBuilding> tradingBuilding, std::shared_ptr<OrderGenerator> generator,
                        std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<AdventureTracker> adventures,
                        std::shared_ptr<Framework::Core::ITimeProvider> time,
                        std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Rewards::RewardLedger> ledger);

    // The wait for a new set; then, unless the merchant waits, the set onto the strip.
    void Initialize() override;
    void Dispose() override;

    // ---- The trading building and the debug menu ----
    void Register();
    void Unregister();
    void ShowView();
    void RefreshView();
    void RefreshOrders();
    void ClearRefreshTimer();

    // ---- The order service (IMerchantOrders) ----
    bool IsMerchantOrder(const std::string& id) const override;
    void RecordFilled(const Orders::OrderWrapper& order) override;

    RemainingMap RemainingOrders() const;
    const std::optional<Data::MerchantOrderSet>& ActiveSet() const { return activeSet_; }
    bool IsAdventureOrder() const;
    // The open order-set step of the running adventure, or null.
    const Data::AdventureStepOrderSet* ActiveOrderSetStep() const;
    // The end of the wait, the minimum date in adventure mode.
    SaveTime RefreshEndTime() const;

    void TriggerRefreshIfNecessary();
    void TriggerOrderRefresh();
    void UpdateOrderRefresh();
    void OrderSetRefreshed();

    // The card of a merchant order: a copy whose UniqueId is the set's unique id (so two picks of
    // one catalog order are two cards) and whose requirement list is the single requirement.
    static Orders::OrderWrapper Wrap(const Data::MerchantOrderSet& set, int index);
    // The one claim key of a set's reward.
    static std::string SetRewardClaimKey(int setIndex);

private:
    void GenerateDynamicOrderSet(int count);
    void InitOrderSet();
    void CompleteSet();
    void InvokeView(bool refreshDataOnly);
    void StartRefreshTimer(double seconds);
    SaveTime Now() const;
    Data::CraftingState& Crafting() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Board::MergeGrid> board_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<TradingBuilding> tradingBuilding_;
    std::shared_ptr<OrderGenerator> generator_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<AdventureTracker> adventures_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;

    std::optional<Data::MerchantOrderSet> activeSet_;
    RemainingMap remainingOrdersCache_;
    // The one-shot refresh timer: a chain that runs TriggerOrderRefresh unless its generation
    // was moved on (cancelled) meanwhile.
    std::shared_ptr<int> timerAlive_ = std::make_shared<int>(0);
    int timerGeneration_ = 0;
    bool timerRunning_ = false;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::World
