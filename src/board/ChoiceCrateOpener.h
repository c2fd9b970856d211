#pragma once
// A choice crate lets the player pick one of a small offer instead of dropping a random item.
// The offer is rolled once, at the crate's first opening, from the kinds the orders ask for, and
// kept in the crate's saved producer state for its whole life; the popup (ChoiceBoxView) lists
// it with a task mark on what an active task needs. Collect produces exactly the picked item
// (one supply) and grants it at once (on the board's reward queue, written), its sprite flying
// from the option only to show it: the crate's spent supply and the item are written in one
// commit, so a stop during the flight never loses the item.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/TileType.h"
#include "framework/data/ISaveCommits.h"
#include "platform/di/Deps.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class EventAggregator;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Producers {
class AbstractTileProducer;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Rewards {
class ITileParticles;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class ITaskCardNeeds;

// One offered item.
struct ChoiceBoxOption {
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
    bool IsNeededForTask = false;
};

class ChoiceCrateOpener {
public:
    using Producer = Producers::AbstractTileProducer;
    using Deps = Di::Deps<Di::SignalBus, Core::ISendAnalyticsCommand, ITaskCardNeeds, Core::EventAggregator,
                          Di::Optional<Framework::Data::ISaveCommits>, Di::Optional<Rewards::ITileParticles>>;
    ChoiceCrateOpener(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                      std::shared_ptr<ITaskCardNeeds> tasks = {},
                      std::shared_ptr<Core::EventAggregator> aggregator = {},
                      Di::Optional<Framework::Data::ISaveCommits> commits = {},
                      Di::Optional<Rewards::ITileParticles> particles = {});

    static bool IsChoiceCrate(const Producer* producer);
    // Opens the popup for the crate; false (logged) when it offers nothing. `getCollectProducer`
    // gives the crate's producer at the moment of a pick, or none when the crate can no longer
    // give (gone, merged, emptied); `onCollected` runs after a successful pick.
    bool Open(Data::TileType type, int level, Producer& producer, std::function<Producer*()> getCollectProducer,
              std::function<void()> onCollected);
    // Produces the picked item, grants it at once and flies its sprite from `fromPosition`
    // (screen point).
    bool Collect(Producer& producer, const ChoiceBoxOption& option, Engine::Vec2 fromPosition);
    static std::string ToAnalyticsId(const ChoiceBoxOption& option);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<ITaskCardNeeds> tasks_;
    std::shared_ptr<Core::EventAggregator> aggregator_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::shared_ptr<Rewards::ITileParticles> particles_;
};

}  // namespace Pebblefen::Board
