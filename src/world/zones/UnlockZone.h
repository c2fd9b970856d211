#pragma once
// A part of the island under its own clouds until it is unlocked, normally when its task
// completes. At island start a zone already unlocked, or whose task has been completed since,
// opens silently: its own overlay tiles go and its clouds clear without a fade. Unlocking records
// the zone once (WorldState.UnlockedZones in unlock order, PlayerState.LastZoneUnlock, the
// "ZoneUnlock" event) and clears the clouds of the zone's CloudSpawner. A timed unlock paid in
// coins keeps its timer in WorldState.ZoneUnlockTimers (ExploreZoneCommand runs it).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Tilemap;
}
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class WorldState;
class TaskState;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}

namespace Pebblefen::World {

class CloudSpawner;

class UnlockZone : public Engine::Component {
public:
    using Seconds = std::chrono::duration<double>;

    // ---- Scene values ----
    std::string ZoneId;
    std::string TaskId;  // empty: the zone never opens by itself
    float UnlockCost = 0;
    int UnlockTimeSeconds = 0;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                   std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                   std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalytics,
                   std::shared_ptr<Async::Scheduler> scheduler);
    void Start() override;

    bool TaskCompleted() const;
    bool IsUnlocked() const { return isUnlocked_; }
    // The zone has a timed unlock running (or run out); false before the records are injected.
    bool IsExploring() const;
    // The timer's rest (negative once passed); the whole duration without a timer.
    Seconds TimeRemaining() const;
    // The zone's timer must exist.
    const std::string& NotificationId() const;
    void SetNotificationId(const std::string& id);

    void Unlock(bool animated);
    // Starts the timer: now + UnlockTimeSeconds; returns the duration.
    Seconds StartUnlock();
    // Moves the timer's end earlier; nothing is saved.
    void SubtractMinutes(int minutes);

    using Listener = std::function<void()>;
    std::uint64_t AddOnUpdate(Listener listener);
    void RemoveOnUpdate(std::uint64_t id);

    // The zone's own overlay tiles (a tilemap on its object), and its clouds.
    Engine::Tilemap* Overlay() const;
    CloudSpawner* Clouds() const;

private:
    void RaiseUpdate();

    std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalytics_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    bool isUnlocked_ = false;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t nextListener_ = 1;
};

// The island's zones: its direct children, each switched on when it starts so every zone starts
// with the island.
class UnlockZones : public Engine::Component {
public:
    void Awake() override;
    std::vector<UnlockZone*> Zones() const;
};

}  // namespace Pebblefen::World
