#pragma once
// Random slots: orders whose worth lands in a value budget that grows with the player's level,
// measured in gold (the items' order values) or in energy (the taps it takes to make them), made
// only of items the player's producers lead to, avoiding what other open orders (and the last
// served one) ask for and items that would not fit on the board.
//
// Budget of a slot at player level x: min = trunc(Min * PlayerLevelScale^x), capped by MinCap
// (a cap below 1 is none); max likewise from Max and MaxCap, and never below min. An attempt
// draws a budget in [min, max) and picks the requirements from the value table (all but the last
// among values up to 75 % of what is left, the last between 60 % and 100 %, then lower ones); a
// failed attempt raises min by 30 % of the span and tries again. Nothing found: the fallback order.
//
// The value table is rebuilt when the set of available producers changes (a producer tile
// changed on the board, or a level-up): on a worker thread over a copy of the producer map,
// installed whole on the main thread when done. Generation reads only installed tables; a change
// noticed while a rebuild runs is looked at again once it ends, so rebuilds never overlap. Only
// the first build, at start, runs on the main thread.
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "orders/generation/AbstractDynamicOrderGenerator.h"
#include "orders/generation/RandomOrderGeneratorCache.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
class WorkerPool;
}  // namespace Async
namespace Pebblefen::Board {
class IMergeGridCountCache;
struct TileUpdateSignal;
}  // namespace Pebblefen::Board
namespace Pebblefen::Producers {
class IMergeResources;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Orders {

class RandomOrderGenerator final : public AbstractDynamicOrderGenerator {
public:
    using RangeType = Data::DynamicOrderData::RangeType;
    using Candidate = RandomOrderGeneratorCache::Candidate;
    using Item = std::pair<Data::TileType, int>;
    using Deps =
        Di::Deps<Data::IDataLoader, Framework::Data::ISaveManager<Data::OrderState>, IOrderSettings, IRandomSource,
                 Board::IMergeGridCountCache, Producers::IMergeResources,
                 Framework::Data::ISaveManager<Data::PlayerState>, Core::ISendAnalyticsCommand, Async::Scheduler>;
    // Builds the value table at once, on the main thread.
    RandomOrderGenerator(std::shared_ptr<Data::IDataLoader> dataLoader,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> ordersState,
                         std::shared_ptr<IOrderSettings> settings, std::shared_ptr<IRandomSource> random,
                         std::shared_ptr<Board::IMergeGridCountCache> counts,
                         std::shared_ptr<Producers::IMergeResources> resources,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                         std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                         std::shared_ptr<Async::Scheduler> scheduler);
    // Waits for a rebuild still running on the worker.
    ~RandomOrderGenerator() override;

    Data::DynamicOrderData::SlotType HandlesType() const override { return Data::DynamicOrderData::SlotType::Random; }
    // The value table holds anything.
    bool CanGenerate(const Slot& slot) override;

    // A level-up: rebuilds (on the worker) when the available producers changed.
    void CheckForCacheRefresh();
    void LevelUpRefresh() { CheckForCacheRefresh(); }
    // A board change: looked at only for producer tiles, and not while a rebuild runs.
    void TileRefresh(const Board::TileUpdateSignal& signal);
    // Same number of producer kinds, and each old kind at the very same level definition.
    static bool AvailableProducersEqual(const RandomOrderGeneratorCache::ProducerMap& before,
                                        const RandomOrderGeneratorCache::ProducerMap& now);

    // The budget window of a slot at the player's level: (min, max).
    std::pair<int, int> Budget(const Slot& slot) const;
    // The items that other orders ask for: every active order's and the last served one's.
    std::set<Item> GetInUseTiles() const;
    // Widens the window until an attempt succeeds; the picks of the successful attempt.
    bool FindOrder(int count, RangeType range, int min, int max, int space, const std::set<Item>& inUse,
                   std::vector<Candidate>& picks);
    bool FindTargetOrder(int count, RangeType range, int low, int high, int space, const std::set<Item>& inUse,
                         std::vector<Candidate>& picks);
    // The first candidate that fits the board's remaining space and no other order's kind, else
    // the first that fits and no other order's item, else the first of all; none for none.
    static std::optional<Candidate> FindPossibleRequirement(const std::vector<Candidate>& candidates, int remaining,
                                                            const std::set<Item>& inUse,
                                                            const std::set<Data::TileType>& inUseTypes);

    // The installed table (never one being built).
    const RandomOrderGeneratorCache& Cache() const { return *cache_; }
    bool IsRebuilding() const { return isDynamicOrderCacheDirty_; }
    int RebuildCount() const { return rebuilds_; }
    // Seconds the last rebuild took on the worker.
    double LastRebuildSeconds() const { return lastRebuildSeconds_; }
    // Blocks until the worker has nothing left to do (its result then waits for the next frame).
    // For tests and benchmarks, never a frame.
    void WaitForWorker();

protected:
    std::vector<Data::TaskRequirement> GenerateRequirements(const Slot& slot) override;

private:
    Async::Task<void> Rebuild(RandomOrderGeneratorCache::ProducerMap producers);
    std::vector<Candidate> KeysBetween(int from, int to) const;
    void Shuffle(std::vector<Candidate>& candidates);

    std::shared_ptr<Board::IMergeGridCountCache> counts_;
    std::shared_ptr<Producers::IMergeResources> resources_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<const RandomOrderGeneratorCache> cache_;
    RandomOrderGeneratorCache::ProducerMap availableProducers_;
    bool isDynamicOrderCacheDirty_ = false;
    bool refreshAgain_ = false;
    int rebuilds_ = 0;
    double lastRebuildSeconds_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<Async::WorkerPool> worker_;
};

}  // namespace Pebblefen::Orders
