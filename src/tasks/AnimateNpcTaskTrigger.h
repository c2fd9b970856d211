#pragma once
// A task trigger that fires one trigger parameter of an animation state machine (a character's
// "Idle2", say) when its task completes, and again at load after it was completed; the completion
// goes on at once.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "tasks/TaskTriggerTarget.h"

namespace Engine {
class Animator;
}

namespace Pebblefen::Tasks {

class AnimateNpcTaskTrigger : public TaskTriggerTarget {
public:
    Engine::Ref<Engine::Animator> TargetAnimator;
    std::string Animation;

    // The trigger names authoring offers.
    static std::vector<std::string> GetAnimationNames() { return {"Idle1", "Idle2", "Death"}; }

    Async::Task<void> OnTaskCompleted(const TaskData& task) override;
    void OnCompleteOnStart(const TaskData& task) override;
    bool IsCompleted() const override { return isCompleted_; }

private:
    void Fire();
    bool isCompleted_ = false;
};

}  // namespace Pebblefen::Tasks
