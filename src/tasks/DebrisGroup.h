#pragma once
// The debris over a slimed area, the parent of its pieces (DebrisPrefab). Hooked to the task
// that clears it: when the task completes the slime under it goes, every piece rises and fades,
// a burst of repel particles plays on the spot for two seconds and the group is gone a second
// later; at a load after the task was completed the group is simply gone. The authoring fields
// (kinds, count, seed, the objects lists) describe the debris to whoever lays it out; the count
// also tells the slime whether there is anything left to clear (none: no slime).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "tasks/TaskTriggerTarget.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class GameObject;
class IRandomSource;
class Timers;
}  // namespace Engine

namespace Pebblefen::Tasks {

class ICorruptionCommands;

enum class DebrisType {
    Wood = 0,
    Stone = 1,
    Brambles = 2,
    Lumber = 3,
    Slime = 4,
    Box1 = 5,
    Box2 = 6,
    Box3 = 7,
    Box4 = 8,
    Box5 = 9,
    Wheat = 10,
    SeaGrass = 11,
    Clouds = 12,
    Scrap1 = 13,
    Scrap2 = 14,
    Bricks1 = 15,
    Bricks2 = 16,
};

class DebrisGroup : public TaskTriggerTarget {
public:
    static constexpr double RepelSeconds = 2.0;
    static constexpr double DeactivateSeconds = 1.0;
    static constexpr std::int32_t DefaultSeed = 12345;

    std::vector<Pebblefen::Tasks::DebrisType> DebrisType;
    int DebrisCount = 0;
    std::int32_t Seed = DefaultSeed;
    bool RandomRotation = false;
    std::vector<Engine::Ref<Engine::GameObject>> ActivatedObjects;
    std::vector<Engine::Ref<Engine::GameObject>> DeactivatedObjects;

    void Construct(Di::Optional<ICorruptionCommands> corruptionCommands, Di::Optional<Async::Scheduler> scheduler,
                   Di::Optional<Engine::Timers> timers, Di::Optional<Engine::IRandomSource> random);

    // Clears the debris with its animation; ends when the group's object has gone.
    Async::Task<void> AnimateRemove();
    // Every piece back where it stood, opaque.
    void ResetAnimation();
    // Authoring defaults: a square outline of 1.2, a static body, brambles, wood and lumber, six
    // pieces and a new seed.
    void Reset();
    // Authoring: a new seed.
    void Randomize();
    // A seed: a draw in [0, 1) times 2^31, truncated.
    static std::int32_t DrawSeed(Engine::IRandomSource& random);

    // The task that clears it: its completion clears the debris, a load after it finds none.
    void OnCompleteOnStart(const TaskData& task) override;
    Async::Task<void> OnTaskCompleted(const TaskData& task) override;

private:
    void ShowRepelParticles();

    std::shared_ptr<ICorruptionCommands> corruptionCommands_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::IRandomSource> random_;
};

}  // namespace Pebblefen::Tasks
