/*
 * Finds the two generators that hold cached data and connects them to the signals that can make it
 * stale. The constructor does all the work; afterwards the object only holds the generators and
 * the subscriptions.
 */
#include "orders/generation/OrderGeneratorSignalHandler.h"

#include "board/BoardSignals.h"
#include "orders/generation/MaxLevelOrderGenerator.h"
#include "orders/generation/RandomOrderGenerator.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/ExperienceTracker.h"

namespace Pebblefen::Orders {

OrderGeneratorSignalHandler::OrderGeneratorSignalHandler(std::shared_ptr<Di::SignalBus> signals,
                                                         Di::All<IDynamicOrderGenerator> generators) {
    for (const auto& generator : generators) {
        // The first match of each class is kept; a null entry casts to null and is passed over.
        if (!random_) random_ = std::dynamic_pointer_cast<RandomOrderGenerator>(generator);
        if (!maxLevel_) maxLevel_ = std::dynamic_pointer_cast<MaxLevelOrderGenerator>(generator);
    }
    if (!random_ || !maxLevel_) {
        Engine::Log::Error("Can't find random generator");
        return;
    }
    // The callbacks hold weak pointers, so a subscription alone does not keep a generator alive,
    // and a call after its end does nothing.
    std::weak_ptr<RandomOrderGenerator> random = random_;
    std::weak_ptr<MaxLevelOrderGenerator> maxLevel = maxLevel_;
    subscriptions_.push_back(signals->Subscribe<Board::TileUpdateSignal>([random](const Board::TileUpdateSignal& s) {
        if (auto r = random.lock()) r->TileRefresh(s);
    }));
    subscriptions_.push_back(signals->Subscribe<Rewards::ExperienceTracker::LevelUpSignal>([random, maxLevel] {
        if (auto r = random.lock()) r->CheckForCacheRefresh();
        if (auto m = maxLevel.lock()) m->RefreshMaxLevelCache();
    }));
}

}  // namespace Pebblefen::Orders
