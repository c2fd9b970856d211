#pragma once
// What a task's completion changes on the island, wired in the scene to the task's marker (one
// of its completion triggers): the zones it opens (clouds fade), the slime it clears (the toggle
// tiles under it switch), the props that pop in and the bridges that mend. When the island loads
// with the task already done, the slime stays cleared, the props stand and the bridges are whole
// at once; the zones open by themselves at their start.
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "tasks/TaskTriggerTarget.h"

namespace Async {
class Scheduler;
}

namespace Pebblefen::World {

class AnimateProps;
class BridgeRepair;
class SlimeVolume;
class UnlockZone;

class ZoneTaskTrigger : public Tasks::TaskTriggerTarget {
public:
    std::vector<Engine::Ref<UnlockZone>> Zones;
    std::vector<Engine::Ref<SlimeVolume>> Slime;
    std::vector<Engine::Ref<AnimateProps>> Props;
    std::vector<Engine::Ref<BridgeRepair>> Bridges;

    void Construct(std::shared_ptr<Async::Scheduler> scheduler);
    void OnCompleteOnStart(const Tasks::TaskData& task) override;
    // Ends once the clouds have faded and the props have landed.
    Async::Task<void> OnTaskCompleted(const Tasks::TaskData& task) override;

private:
    std::shared_ptr<Async::Scheduler> scheduler_;
};

}  // namespace Pebblefen::World
