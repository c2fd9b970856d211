/*
 * Runs the clearing of a debris group and fills in its layout defaults. OnTaskCompleted hands over
 * to AnimateRemove, which removes the slime, starts the animation of each DebrisPrefab child,
 * shows the repel particles and, after a delay, deactivates the group. OnCompleteOnStart goes
 * straight to the end state. The services that Construct stores are optional, so each use tests
 * its pointer, and the group is still deactivated when they are absent.
 */
#include "tasks/DebrisGroup.h"

#include <cmath>
#include <utility>

#include "core/Polyline.h"
#include "platform/async/Scheduler.h"
#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Timers.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Rigidbody2D.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/DebrisPrefab.h"
#include "tasks/ICorruptionCommands.h"

namespace Pebblefen::Tasks {

namespace {
// A value added to DebrisType needs an entry here before a scene file can name it.
DebrisType ReadDebrisType(const Engine::Value& v) {
    return Engine::ReadEnum<DebrisType>(v, "DebrisType",
                                        {{"Wood", DebrisType::Wood},
                                         {"Stone", DebrisType::Stone},
                                         {"Brambles", DebrisType::Brambles},
                                         {"Lumber", DebrisType::Lumber},
                                         {"Slime", DebrisType::Slime},
                                         {"Box1", DebrisType::Box1},
                                         {"Box2", DebrisType::Box2},
                                         {"Box3", DebrisType::Box3},
                                         {"Box4", DebrisType::Box4},
                                         {"Box5", DebrisType::Box5},
                                         {"Wheat", DebrisType::Wheat},
                                         {"SeaGrass", DebrisType::SeaGrass},
                                         {"Clouds", DebrisType::Clouds},
                                         {"Scrap1", DebrisType::Scrap1},
                                         {"Scrap2", DebrisType::Scrap2},
                                         {"Bricks1", DebrisType::Bricks1},
                                         {"Bricks2", DebrisType::Bricks2}});
}
}  // namespace

PF_INJECTABLE_COMPONENT(DebrisGroup, "DebrisGroup",
                        .Custom("DebrisType",
                                [](DebrisGroup& g, const Engine::Value& v, Engine::BuildContext&) {
                                    // Null is accepted as well as a list. The old entries are
                                    // cleared before reading, so the scene's list replaces them
                                    // instead of adding to them.
                                    if (!v.IsList() && !v.IsNull()) v.Fail("DebrisType", "expected a list");
                                    g.DebrisType.clear();
                                    for (const auto& item : v.Items()) g.DebrisType.push_back(ReadDebrisType(item));
                                })
                            .Field("DebrisCount", &DebrisGroup::DebrisCount)
                            .Field("Seed", &DebrisGroup::Seed)
                            .Field("RandomRotation", &DebrisGroup::RandomRotation)
                            .Field("ActivatedObjects", &DebrisGroup::ActivatedObjects)
                            .Field("DeactivatedObjects", &DebrisGroup::DeactivatedObjects));

void DebrisGroup::Construct(Di::Optional<ICorruptionCommands> corruptionCommands,
                            Di::Optional<Async::Scheduler> scheduler, Di::Optional<Engine::Timers> timers,
                            Di::Optional<Engine::IRandomSource> random) {
    corruptionCommands_ = std::move(corruptionCommands);
    scheduler_ = std::move(scheduler);
    timers_ = std::move(timers);
    random_ = std::move(random);
}

std::int32_t DebrisGroup::DrawSeed(Engine::IRandomSource& random) {
    // A draw in [0, 1): the closed range's top end folds back to 0.
    double r = random.RangeInclusive(0, 1);
    if (r >= 1.0) r = 0;
    // The factor is 2^31, so a draw of 0.5 gives 1073741824. A draw of 1.0 would give 2^31 itself,
    // one more than an int32 can hold, and the conversion would be undefined; hence the fold
    // above.
    return static_cast<std::int32_t>(std::trunc(r * 2147483648.0));
}

void DebrisGroup::Reset() {
    if (auto* outline = GetComponent<Core::Polyline>()) outline->Reset(1.2f);
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) body->simulated = false;
    // Inside the class the field DebrisType hides the enum of the same name, so the enum has to be
    // written with its namespace.
    DebrisType = {Tasks::DebrisType::Brambles, Tasks::DebrisType::Wood, Tasks::DebrisType::Lumber};
    DebrisCount = 6;
    Randomize();
}

void DebrisGroup::Randomize() {
    // Without a random source the seed keeps its present value.
    if (random_) Seed = DrawSeed(*random_);
}

void DebrisGroup::ShowRepelParticles() {
    if (!corruptionCommands_) return;
    Engine::GameObject* particles = corruptionCommands_->RepelParticles();
    if (!particles) return;
    // The particles are moved before they are switched on, so they do not show at their former
    // position first.
    Engine::SetWorldPosition(*particles, Engine::WorldPositionOf(*Owner()));
    particles->SetActive(true);
    if (!timers_) return;
    Engine::Ref<Engine::GameObject> ref = particles->SelfRef();
    // Both the callback and the weak pointer refer to the particles, not to the group, which is
    // deactivated after 1 second while the burst lasts 2. The reference is tested when the timer
    // fires, as the particles may have been destroyed by then.
    timers_->Register(
        RepelSeconds,
        [ref] {
            if (ref) ref->SetActive(false);
        },
        {}, false, false, std::weak_ptr<void>(particles->Shared()));
}

Async::Task<void> DebrisGroup::AnimateRemove() {
    // Taken before the wait, because the group may be destroyed during it; afterwards only this
    // reference is used, not Owner().
    Engine::Ref<Engine::GameObject> group = Owner()->SelfRef();
    if (corruptionCommands_) corruptionCommands_->RemoveCorruption(*group);
    // The pieces' animations are started without being awaited, so they run side by side. A child
    // without a DebrisPrefab stays as it is until the group is deactivated.
    for (const auto& child : group->Children())
        if (auto* piece = child->GetComponent<DebrisPrefab>()) piece->AnimateRemove();
    ShowRepelParticles();
    // Without a scheduler there is no delay, and the group is deactivated within the same call.
    if (scheduler_) co_await scheduler_->Delay(DeactivateSeconds);
    if (group) group->SetActive(false);
}

// Undoes only what the pieces did: it neither reactivates the group nor brings back the slime.
void DebrisGroup::ResetAnimation() {
    for (const auto& child : Owner()->Children())
        if (auto* piece = child->GetComponent<DebrisPrefab>()) piece->ResetAnimation();
}

void DebrisGroup::OnCompleteOnStart(const TaskData&) {
    // Cleared before this load: no slime, no debris, nothing to play.
    if (corruptionCommands_) corruptionCommands_->RemoveCorruption(*Owner());
    Owner()->SetActive(false);
}

// Awaiting the removal means that a caller who awaits this task resumes only after the group has
// been deactivated.
Async::Task<void> DebrisGroup::OnTaskCompleted(const TaskData&) { co_await AnimateRemove(); }

}  // namespace Pebblefen::Tasks
