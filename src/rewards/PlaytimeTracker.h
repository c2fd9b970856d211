#pragma once
// Play time on the current island and in the whole game: every 5 seconds of game time both
// totals grow by 5 seconds. Nothing counts while the game is in the background (no frames run),
// and the unfinished step is lost when the island is left.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class PlayerState;
class WorldState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class PlaytimeTracker final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr double StepSeconds = 5;

    using IslandRecord = Framework::Data::ISaveManager<Data::WorldState>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<IslandRecord, PlayerRecord, Engine::Timers>;
    PlaytimeTracker(std::shared_ptr<IslandRecord> island, std::shared_ptr<PlayerRecord> player,
                    std::shared_ptr<Engine::Timers> timers);
    ~PlaytimeTracker() override;

    // Starts the looped 5-second timer.
    void Initialize() override;
    // Adds one step to both totals and asks both records to be saved.
    void TrackTime();
    // Stops the timer (the island scene goes).
    void Dispose() override;

private:
    std::shared_ptr<IslandRecord> island_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::Timer> timer_;
};

}  // namespace Pebblefen::Rewards
