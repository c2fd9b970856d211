/*
 * Builds orders from random items whose summed energy or gold value aims at a budget scaled by the
 * player's level. Items come from a value table that is built in the constructor and later rebuilt
 * on a worker when the available producers change; the old table serves until the new one replaces
 * it. For an order, GenerateRequirements works out the budget, FindOrder raises its lower bound
 * step by step, FindTargetOrder picks the items one by one, and FindPossibleRequirement chooses
 * among the candidates for each pick. One dirty flag keeps rebuilds from overlapping.
 */
#include "orders/generation/RandomOrderGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "board/BoardSignals.h"
#include "board/IMergeGridCountCache.h"
#include "board/IMergeTile.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "data/records/PlayerState.h"
#include "framework/core/CheckedConvert.h"
#include "orders/IOrderSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/async/WorkerPool.h"
#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"
#include "producers/storage/IMergeResources.h"

namespace Pebblefen::Orders {

namespace {
const char* RangeName(Data::DynamicOrderData::RangeType range) {
    return range == Data::DynamicOrderData::RangeType::Energy ? "Energy" : "GoldReward";
}
int Truncate(double value) { return Framework::Core::CheckedConvert<int>(value); }
// A bound grown past every number stays the largest one (not 0, as for a value that is none).
int ScaledBound(int bound, double scale) {
    const double scaled = bound * scale;
    // Only an infinite product is handled here. A bound of 0 times an infinite scale is not a
    // number, so it goes on to Truncate.
    if (std::isinf(scaled)) return scaled > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::lowest();
    return Truncate(scaled);
}
}  // namespace

RandomOrderGenerator::RandomOrderGenerator(
    std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> ordersState,
    std::shared_ptr<IOrderSettings> settings, std::shared_ptr<IRandomSource> random,
    std::shared_ptr<Board::IMergeGridCountCache> counts, std::shared_ptr<Producers::IMergeResources> resources,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Async::Scheduler> scheduler)
    : AbstractDynamicOrderGenerator(
          {std::move(dataLoader), std::move(ordersState), std::move(settings), std::move(random)}),
      counts_(std::move(counts)),
      resources_(std::move(resources)),
      playerState_(std::move(playerState)),
      analytics_(std::move(analytics)),
      scheduler_(std::move(scheduler)) {
    // The first table is built in place, so cache_ is set before any call can read it. The
    // producers it was built from are remembered, as CheckForCacheRefresh compares later sets with
    // them.
    availableProducers_ = resources_->GetAvailableProducers();
    auto first = std::make_shared<RandomOrderGeneratorCache>();
    first->Refresh(Base().dataLoader->TileConfig(), availableProducers_);
    cache_ = std::move(first);
}

RandomOrderGenerator::~RandomOrderGenerator() {
    alive_.reset();   // a rebuild that ends now is not installed
    worker_.reset();  // joins: the job owns what it works on
}

void RandomOrderGenerator::WaitForWorker() {
    if (worker_) worker_->WaitIdle();
}

// Tells only that the table has items, not that some order fits the slot; GenerateRequirements may
// still come back empty.
bool RandomOrderGenerator::CanGenerate(const Slot&) { return !cache_->Keys().empty(); }

bool RandomOrderGenerator::AvailableProducersEqual(const RandomOrderGeneratorCache::ProducerMap& before,
                                                   const RandomOrderGeneratorCache::ProducerMap& now) {
    // With equal sizes and unique keys, finding every old entry unchanged in the new map proves
    // the maps equal, so no second pass is needed.
    if (before.size() != now.size()) return false;
    for (const auto& [type, data] : before) {
        auto it = now.find(type);
        if (it == now.end() || it->second != data) return false;
    }
    return true;
}

void RandomOrderGenerator::CheckForCacheRefresh() {
    if (isDynamicOrderCacheDirty_) {
        // Looked at again once the running rebuild ends.
        refreshAgain_ = true;
        return;
    }
    auto now = resources_->GetAvailableProducers();
    if (AvailableProducersEqual(availableProducers_, now)) return;
    availableProducers_ = now;
    // Set before the task starts, because Rebuild clears the flag at its end and later calls must
    // see that a rebuild is running.
    isDynamicOrderCacheDirty_ = true;
    if (!worker_) worker_ = std::make_unique<Async::WorkerPool>(1);
    scheduler_->Start(Rebuild(std::move(now)), Async::Lifetime(alive_), "random order cache rebuild");
}

Async::Task<void> RandomOrderGenerator::Rebuild(RandomOrderGeneratorCache::ProducerMap producers) {
    // The job reads the configuration through this pointer. It stays valid because the destructor
    // joins the worker before the base part, which holds the loader, is destroyed.
    const Data::TileConfigData* config = &Base().dataLoader->TileConfig();
    struct Built {
        std::shared_ptr<const RandomOrderGeneratorCache> cache;
        double seconds = 0;
    };
    Built built;
    // Named before the co_await: g++ 12 destroys a capturing lambda made inside a co_await
    // expression twice.
    auto build = [config, producers = std::move(producers)] {
        const auto start = std::chrono::steady_clock::now();
        auto cache = std::make_shared<RandomOrderGeneratorCache>();
        cache->Refresh(*config, producers);
        return Built{std::move(cache), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    };
    try {
        built = co_await scheduler_->RunOnWorker(*worker_, std::move(build));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Rebuilding the random order cache failed; the previous one stays: ") +
                           e.what());
    }
    // On failure built.cache is still null and the old table stays. On success the finished table
    // is swapped in whole, so readers never see one half filled.
    if (built.cache) {
        cache_ = std::move(built.cache);
        lastRebuildSeconds_ = built.seconds;
        ++rebuilds_;
    }
    // Cleared after a failure too, or no later refresh could start. It must also come before the
    // repeated check below, which would otherwise find the flag set and merely ask for another
    // round.
    isDynamicOrderCacheDirty_ = false;
    if (refreshAgain_) {
        refreshAgain_ = false;
        CheckForCacheRefresh();
    }
}

void RandomOrderGenerator::TileRefresh(const Board::TileUpdateSignal& signal) {
    if (isDynamicOrderCacheDirty_) return;
    const auto* chain = Base().dataLoader->TileConfig().FindChain(signal.Type);
    // The level serves as an index into the chain, so it is checked against both ends first. With
    // no chain or a level outside it, only the tile itself can show that a producer is involved.
    const bool definedAsProducer = chain && signal.Level >= 0 && signal.Level < static_cast<int>(chain->size()) &&
                                   (*chain)[static_cast<std::size_t>(signal.Level)].Producer.has_value();
    if (definedAsProducer || (signal.Tile && signal.Tile->TileProducer())) CheckForCacheRefresh();
}

std::pair<int, int> RandomOrderGenerator::Budget(const Slot& slot) const {
    // A cap below 1 means no cap. With a scale of 2 at level 3 the factor is 8, so Min 10 and Max
    // 50 become 80 and 400; a MaxCap of 300 and a MinCap of 0 then give 80 to 300. The final max
    // keeps the pair in order when a cap pushes the upper bound under the lower one.
    const double scale = std::pow(static_cast<double>(slot.PlayerLevelScale), playerState_->Data().XpLevel);
    int min = ScaledBound(slot.Min, scale);
    if (slot.MinCap >= 1) min = std::min(min, slot.MinCap);
    int max = ScaledBound(slot.Max, scale);
    if (slot.MaxCap >= 1) max = std::min(max, slot.MaxCap);
    return {min, std::max(max, min)};
}

std::set<RandomOrderGenerator::Item> RandomOrderGenerator::GetInUseTiles() const {
    const auto& orders = Base().ordersState->Data();
    auto inUse = orders.GetActiveOrderTiles();
    // Tiles of the order served last count as in use too, which steers the next order away from
    // repeating it.
    if (orders.LastOrderServed)
        for (const auto& r : orders.LastOrderServed->RequirementList)
            if (r.IsTile()) inUse.emplace(r.Type(), r.Level());
    return inUse;
}

std::vector<Data::TaskRequirement> RandomOrderGenerator::GenerateRequirements(const Slot& slot) {
    const auto [min, max] = Budget(slot);
    const int space = counts_->MergableSpace();
    // Drawn once, so every budget FindOrder tries aims at the same number of items.
    const int count = DrawRequirementCount(slot);
    std::vector<Candidate> picks;
    if (FindOrder(count, slot.RangeType, min, max, space, GetInUseTiles(), picks)) {
        std::vector<Data::TaskRequirement> requirements;
        for (const auto& pick : picks) {
            Data::TaskRequirement r;
            r.Init(pick.first, pick.second->Level, 1);
            requirements.push_back(r);
        }
        return requirements;
    }
    Engine::Log::Error("No dynamic order was found, using default");
    analytics_->Invoke(
        Core::PebblefenEvents::OrderAction,
        {{"Type", "Error"},
         {"Message", "No dynamic order was found, using default"},
         {"Value", std::to_string(counts_->MergableSpace())},
         {"Details", "numRequirements: " + std::to_string(count) + ", rangeType: " + RangeName(slot.RangeType) +
                         ", min: " + std::to_string(min) + ", max: " + std::to_string(max) +
                         ", mergeableSpace: " + std::to_string(space)}});
    return {};
}

bool RandomOrderGenerator::FindOrder(int count, RangeType range, int min, int max, int space,
                                     const std::set<Item>& inUse, std::vector<Candidate>& picks) {
    // The subtraction and the loop use long long, since bounds near the int limits would overflow.
    // From 10 to 110 the step is 30 and the lower bounds tried are 10, 40, 70 and 100; the step is
    // at least 1 so that narrow ranges still advance.
    const float span = static_cast<float>(static_cast<long long>(max) - min);
    const long long step = std::max(1LL, static_cast<long long>(Truncate(span * 0.3f)));
    for (long long low = min; low < max; low += step)
        if (FindTargetOrder(count, range, static_cast<int>(low), max, space, inUse, picks)) return true;
    return false;
}

std::vector<RandomOrderGenerator::Candidate> RandomOrderGenerator::KeysBetween(int from, int to) const {
    std::vector<Candidate> out;
    const auto& keys = cache_->Keys();
    const auto& table = cache_->Cache();
    // Covers from up to but not including to, and gives an empty list when the two are equal.
    for (int i = from; i < to; ++i) out.push_back(table.at(keys[static_cast<std::size_t>(i)]));
    return out;
}

void RandomOrderGenerator::Shuffle(std::vector<Candidate>& candidates) {
    const int n = static_cast<int>(candidates.size());
    // Each place is swapped with one drawn from itself to the end, so Range must exclude its upper
    // bound. The last place has nothing left to swap with and is skipped.
    for (int i = 0; i + 1 < n; ++i)
        std::swap(candidates[static_cast<std::size_t>(i)],
                  candidates[static_cast<std::size_t>(Base().random->Range(i, n))]);
}

bool RandomOrderGenerator::FindTargetOrder(int count, RangeType range, int low, int high, int space,
                                           const std::set<Item>& inUse, std::vector<Candidate>& picks) {
    std::set<Data::TileType> inUseTypes;
    for (const auto& item : inUse) inUseTypes.insert(item.first);
    std::vector<Candidate> chosen;
    long long budget = Base().random->Range(low, high);
    int remaining = space;
    const auto& cache = *cache_;
    for (int k = count; k >= 1; --k) {
        const int first = cache.FindCacheIndex(range, 0);
        std::vector<Candidate> candidates;
        if (k > 1) {
            // Earlier picks are held to about three quarters of the budget so that something is
            // left for the rest. With two items and a budget of 100 the first search is cut at 76;
            // a pick worth 40 leaves 60 for the last one.
            const int end =
                std::max(first, cache.FindCacheIndex(range, Truncate(static_cast<float>(budget) * 0.75f) + 1));
            candidates = KeysBetween(first, end);
            Shuffle(candidates);
        } else {
            // The last pick should use up what is left. With 60 remaining, the keys between the
            // cuts at 36 and 61 come first in random order, then the lower ones from the highest
            // key down. Keeping end at or above first gives std::clamp a valid range.
            const int end = std::max(first, cache.FindCacheIndex(range, Truncate(static_cast<double>(budget) + 1)));
            const int mid =
                std::clamp(cache.FindCacheIndex(range, Truncate(static_cast<float>(budget) * 0.6f)), first, end);
            candidates = KeysBetween(mid, end);
            Shuffle(candidates);
            auto lower = KeysBetween(first, mid);
            candidates.insert(candidates.end(), lower.rbegin(), lower.rend());
        }
        const auto pick = FindPossibleRequirement(candidates, remaining, inUse, inUseTypes);
        // Running out of candidates ends the search but keeps the earlier picks, so an order may
        // have fewer items than count. Only an order without a single pick fails and lets
        // FindOrder try a higher bound.
        if (!pick) break;
        chosen.push_back(*pick);
        remaining -= pick->second->Level;
        budget -= cache.GetRangeValue(range, *pick);
    }
    if (chosen.empty()) return false;
    picks = std::move(chosen);
    return true;
}

std::optional<RandomOrderGenerator::Candidate> RandomOrderGenerator::FindPossibleRequirement(
    const std::vector<Candidate>& candidates, int remaining, const std::set<Item>& inUse,
    const std::set<Data::TileType>& inUseTypes) {
    // The wishes are relaxed in turn: first a type no current order uses, then merely a different
    // level of such a type, and last the front candidate whatever its level or use. A level must
    // stay below the remaining space, so with 4 left level 3 fits and level 4 does not. The result
    // is empty only when there are no candidates.
    for (const auto& c : candidates)
        if (c.second->Level < remaining && !inUseTypes.count(c.first)) return c;
    for (const auto& c : candidates)
        if (c.second->Level < remaining && !inUse.count({c.first, c.second->Level})) return c;
    if (!candidates.empty()) return candidates.front();
    return std::nullopt;
}

PF_PLUGIN(IDynamicOrderGenerator, RandomOrderGenerator);

}  // namespace Pebblefen::Orders
