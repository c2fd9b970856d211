#pragma once
// Puts the fox next to a task: where the story places the player for the task's step (the first
// story event of the task that lists the player with a position), else 2.2 units below the
// task's navigation point (the marker itself without one). The fox fades out, stands there and
// fades in. Fired by the Go button in the debug mode "Teleport".
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class IStoryDataLoader;
struct StoryEvent;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class ITeleportPlayerToTask;
class TaskMarker;

class TeleportPlayerToTaskCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    struct Signal {
        TaskMarker* Marker = nullptr;
    };
    static constexpr float kBelowTask = 2.2f;

    using Deps = Di::Deps<Di::SignalBus, Di::Optional<ITeleportPlayerToTask>, Data::IStoryDataLoader>;
    TeleportPlayerToTaskCommand(std::shared_ptr<Di::SignalBus> signals, Di::Optional<ITeleportPlayerToTask> player,
                                std::shared_ptr<Data::IStoryDataLoader> story);

    void Initialize() override;
    void Dispose() override;
    void Invoke(const Signal& signal);

    // The first story event of the task, or null.
    static const Data::StoryEvent* FindEvent(const Data::IStoryDataLoader& story, const std::string& taskId);
    // Where the fox goes for a task: the event's placement of the player when it has a position
    // other than (0, 0), else below `navPoint` (the task's navigation point or the marker).
    static Engine::Vec2 GetPlayerPositionForTask(Engine::Vec2 navPoint, const std::string& taskId,
                                                 const Data::StoryEvent* storyEvent);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ITeleportPlayerToTask> player_;
    std::shared_ptr<Data::IStoryDataLoader> story_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Tasks
