#pragma once
// A task trigger that moves a character, or the avatar, to a placement: on the task's enabling,
// its completion or both (its timing), and always at load for a completed task. The placement is
// the story data's under the trigger's id when there is one, else the trigger's own; a placement
// without a character or world state, or with a zero scale, is unset and moves nothing. The
// avatar (CafePlayer) takes position and scale; a character's sorting group also its sorting.
//
//   - {type: NpcPositionTaskTrigger, timing: OnCompletion, triggerGuid: 3f0c…, PreCompletionDialog: …}
#include <memory>
#include <string>

#include "data/StoryEvent.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "tasks/BaseTaskTrigger.h"

namespace Pebblefen::Data {
class IStoryDataLoader;
}

namespace Pebblefen::Tasks {

class StoryDataPreview;
class StoryLocations;

enum class NpcTriggerTiming { OnCompletion = 0, OnActivation = 1, Both = 2 };

class NpcPositionTaskTrigger final : public BaseTaskTrigger {
public:
    // ---- Scene values ----
    NpcTriggerTiming timing = NpcTriggerTiming::OnCompletion;
    Data::StoryNpcLocation npcPosition;
    std::string triggerGuid;

    NpcTriggerTiming Timing() const { return timing; }
    const Data::StoryNpcLocation& NpcPosition() const { return npcPosition; }
    const std::string& TriggerGuid() const { return triggerGuid; }

    void Construct(std::shared_ptr<TaskTriggerServices> services, std::shared_ptr<StoryLocations> locations,
                   std::shared_ptr<StoryDataPreview> preview, Di::Optional<Data::IStoryDataLoader> storyDataLoader);

    void OnTaskActivated(const TaskData& task) override;
    void OnCompleteOnStart(const TaskData& task) override;

    void PositionNpcImmediate();
    void PositionNpc(const Data::StoryNpcLocation& location);
    // The story data's placement under the trigger's id, else the trigger's own; null without any.
    const Data::StoryNpcLocation* GetEffectiveNpcLocation();
    const Data::IStoryDataLoader* ResolveStoryDataLoader();

protected:
    // The dialog before, the placement (by the timing), the dialog after.
    Async::Task<void> CompletionSequence() override;

private:
    std::shared_ptr<StoryLocations> locations_;
    std::shared_ptr<StoryDataPreview> preview_;
    Di::Optional<Data::IStoryDataLoader> storyDataLoader_;
};

}  // namespace Pebblefen::Tasks
