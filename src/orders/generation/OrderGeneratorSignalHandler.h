#pragma once
// Keeps the generators current: every board change goes to the random generator (which rebuilds
// its value table when a producer changed the set of available producers), every level-up to the
// random generator and then to the max-level generator's list of chains.
#include <memory>
#include <vector>

#include "orders/generation/IDynamicOrderGenerator.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Orders {

class MaxLevelOrderGenerator;
class RandomOrderGenerator;

class OrderGeneratorSignalHandler final {
public:
    using Deps = Di::Deps<Di::SignalBus, Di::All<IDynamicOrderGenerator>>;
    // Without a random and a max-level generator: "Can't find random generator", and nothing
    // is heard.
    OrderGeneratorSignalHandler(std::shared_ptr<Di::SignalBus> signals, Di::All<IDynamicOrderGenerator> generators);

private:
    std::shared_ptr<RandomOrderGenerator> random_;
    std::shared_ptr<MaxLevelOrderGenerator> maxLevel_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Orders
