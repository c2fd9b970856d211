#pragma once
// Retires outgrown producers into their producer slot in storage and offers to sell what they
// leave behind.
//
// - On level-up (with "AutomaticRetirement"), each chain whose producer slot the new level opens
//   is queued; the queue is taken one chain per quiet period: the board open on the main grid,
//   no dialog, overlay or view up, no finger down, no power merge, for 2 s of real time. Every
//   copy of the producer on the board, in storage and in the main grid's reward queue goes; the
//   board tiles fly to the storage button; top-level copies keep their states as retired
//   producers (one fresh retired producer when only lower levels existed); orders that need what
//   it makes are dropped (what was already handed in is refunded in energy); then the clean-up
//   popup opens.
// - A top-level producer the player drags into storage retires by hand: orders are dropped and
//   the popup offered once per producer (with "AutomaticRetirement" or "UseRetirementCleanup").
// - With "AutoRepairRetirement", a one-time review after the producer check queues every chain
//   whose slot is already open and still has copies about, and offers the leftovers of chains
//   retired earlier; the pass then runs one step per quiet period.
//
// Saving: a retirement changes board, storage and queue in memory and writes the board record
// once, so a stop finds the producer either not retired at all or retired with every copy. A
// sale removes the items and credits their energy in one commit of the board and the player
// records: never sold twice, never paid without the items going.
//
// What to queue, when the board is quiet, what a retirement takes and keeps and what leftovers
// are worth is decided by a RetirementPlanner (RetirementPlanner.h) over the board's record and
// the board as it lies; this service reads the board for it, moves the tiles with their flights,
// saves, shows the clean-up popup, pays and sends the analytics.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/RetirementCleanupView.h"
#include "data/MergeGridData.h"
#include "orders/OrderSignals.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "tasks/retirement/RetirementPlanner.h"
#include "tasks/retirement/RetirementPricing.h"

namespace Di {
class Container;
class SignalBus;
}  // namespace Di
namespace Engine {
class Runtime;
class UiSystem;
}  // namespace Engine
namespace Async {
class Scheduler;
}  // namespace Async
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
class IViewDisplayManager;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Data {
class IDataLoader;
class MergeGridState;
class MergeInventoryState;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class IServerSettings;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Rewards {
class CurrencyTracker;
class RewardHistory;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Producers {
class MergeStorage;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Board {
class IMergeTile;
class MergeArea;
class MergeGrid;
class MergeGridVfx;
class MergeStorageCommand;
class ProducerValidator;
class RewardQueueCommand;
}  // namespace Pebblefen::Board

namespace Pebblefen::Tasks {

class DialogPlayer;

class ProducerRetirement final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    static constexpr double QuietSeconds = RetirementPlanner::QuietSeconds;
    static constexpr float FlySeconds = 0.6f;
    static constexpr double CleanupDelaySeconds = 1.1;
    static constexpr double BurstSpacingSeconds = 0.08;

    // The services of the scene it works with (a struct keeps the constructor readable).
    struct Services {
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Data::IDataLoader> dataLoader;
        std::shared_ptr<Board::MergeGrid> mergeGrid;
        std::shared_ptr<Board::MergeArea> mergeArea;
        std::shared_ptr<Producers::MergeStorage> mergeStorage;
        std::shared_ptr<Board::MergeStorageCommand> mergeStorageCommand;
        std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand;
        std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState;
        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState;
        std::shared_ptr<Rewards::CurrencyTracker> currencyTracker;
        std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
        std::shared_ptr<Core::IServerSettings> serverSettings;
        std::shared_ptr<Board::ProducerValidator> producerValidator;
        std::shared_ptr<Engine::Runtime> runtime;
        std::shared_ptr<Async::Scheduler> scheduler;
        std::shared_ptr<Board::MergeGridVfx> mergeGridVfx;
        std::shared_ptr<DialogPlayer> dialogPlayer;
        std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager;
        std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView;
        std::shared_ptr<Engine::UiSystem> ui;
        std::shared_ptr<Rewards::RewardHistory> rewardHistory;
        std::shared_ptr<Framework::Data::ISaveCommits> commits;
    };

    using Deps =
        Di::Deps<Di::SignalBus, Data::IDataLoader, Board::MergeGrid, Board::MergeArea, Producers::MergeStorage,
                 Board::MergeStorageCommand, Board::RewardQueueCommand,
                 Framework::Data::ISaveManager<Data::MergeGridState>, Framework::Data::ISaveManager<Data::PlayerState>,
                 Rewards::CurrencyTracker, Core::ISendAnalyticsCommand, Core::IServerSettings, Board::ProducerValidator,
                 Engine::Runtime, Async::Scheduler, Board::MergeGridVfx, Di::Optional<DialogPlayer>,
                 Di::Optional<Framework::Ui::IViewDisplayManager>, Di::Optional<Framework::Ui::ISharedOverlayView>,
                 Engine::UiSystem, Di::Optional<Rewards::RewardHistory>, Framework::Data::ISaveCommits>;
    ProducerRetirement(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
                       std::shared_ptr<Board::MergeGrid> mergeGrid, std::shared_ptr<Board::MergeArea> mergeArea,
                       std::shared_ptr<Producers::MergeStorage> mergeStorage,
                       std::shared_ptr<Board::MergeStorageCommand> mergeStorageCommand,
                       std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand,
                       std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
                       std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                       std::shared_ptr<Rewards::CurrencyTracker> currencyTracker,
                       std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                       std::shared_ptr<Core::IServerSettings> serverSettings,
                       std::shared_ptr<Board::ProducerValidator> producerValidator,
                       std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Async::Scheduler> scheduler,
                       std::shared_ptr<Board::MergeGridVfx> mergeGridVfx, Di::Optional<DialogPlayer> dialogPlayer,
                       Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                       Di::Optional<Framework::Ui::ISharedOverlayView> overlayView,
                       std::shared_ptr<Engine::UiSystem> ui, Di::Optional<Rewards::RewardHistory> rewardHistory,
                       std::shared_ptr<Framework::Data::ISaveCommits> commits);

    // Binds the service, eager, into the game scene's container.
    static void Bind(Di::Container& c);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    bool IsAutomatic();
    bool IsEnabled();
    bool IsDeprecationCleanupDue();
    bool IsRetiring() const { return isRetiring_; }

    void OnXpUpdated(int xpLevel);
    void OnStored(Data::TileType type, int level, bool isRetirement, bool isAutomatic);
    bool IsMergeGridClear() const;
    bool IsReadyToRetire();
    void RetireNextPending();
    void CleanUpNextDeprecated();
    Async::Task<void> Retire(Data::TileType type, std::string reason);
    void DropOrders(const std::vector<Data::TileType>& producers);

    // Leftovers and prices.
    std::set<Data::TileType> GetProducedTypes(const std::vector<Data::TileType>& producers) const;
    std::vector<Data::TileType> GetLeftoversToOffer(const std::vector<Data::TileType>& producers) const;
    void ShowCleanup(Data::TileType producer, int level, bool isAutomatic);
    bool ShowLeftovers(const std::vector<Data::TileType>& producers);
    Async::Task<void> Sell(std::vector<Data::TileType> producers);
    void RefundHandedIn(const Orders::DropOrdersSignal::HandedIn& handedIn);
    RetirementPricing::ProducerMap GetProducersByItem(const std::vector<Data::TileType>& roots) const;

private:
    // The board as the planner reads it, with its tiles in the same order.
    struct BoardTiles {
        RetirementPlanner::Board Items;
        std::vector<std::shared_ptr<Board::IMergeTile>> Tiles;
    };
    BoardTiles ReadBoard() const;
    RetirementPlanner::QuietFacts Quiet() const;
    void ShowView(Data::TileType producer, int level, const std::vector<Data::TileType>& producers,
                  const RetirementPlanner::CleanupItems& items);
    bool Setting(const char* key) const;
    void Review();
    void RecordSale(Data::TileType type, int level, int price);
    Engine::Vec2 StorageButtonPosition() const;
    double Now() const;
    void ForceSave();

    Services s_;
    RetirementPlanner planner_;
    bool isRetiring_ = false;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Tasks
