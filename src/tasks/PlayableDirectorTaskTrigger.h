#pragma once
// A task trigger that plays a timeline: from where it stands when its task is enabled, and at
// completion, which goes on once the timeline has reached its end (at once without one). At load
// the timeline shows its last frame without playing. It plays no dialogs.
#include "platform/engine/Ref.h"
#include "tasks/BaseTaskTrigger.h"

namespace Engine {
class TimelinePlayer;
}

namespace Pebblefen::Tasks {

class PlayableDirectorTaskTrigger : public BaseTaskTrigger {
public:
    Engine::Ref<Engine::TimelinePlayer> director;
    Engine::TimelinePlayer* Director() const;

    void OnTaskActivated(const TaskData& task) override;
    void OnCompleteOnStart(const TaskData& task) override;

    // Played to its end: a timeline holds there, still playing, until paused or stopped.
    static bool HasFinished(const Engine::TimelinePlayer& timeline);

protected:
    Async::Task<void> CompletionSequence() override;
};

}  // namespace Pebblefen::Tasks
