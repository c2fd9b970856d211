/*
 * Applies a finished task to the wired zones, slime, props and bridges in one of two ways: at once
 * when the task was already done at load, or animated in play, as a coroutine that ends after the
 * effects have had their time. On load the zones are left out, since UnlockZone::Start() checks
 * its task itself.
 */
#include "world/zones/ZoneTaskTrigger.h"

#include <algorithm>

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskMarker.h"
#include "world/CloudSpawner.h"
#include "world/zones/AnimateProps.h"
#include "world/zones/BridgeRepair.h"
#include "world/zones/SlimeVolume.h"
#include "world/zones/UnlockZone.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(ZoneTaskTrigger, "ZoneTaskTrigger",
                        .Field("Zones", &ZoneTaskTrigger::Zones)
                            .Field("Slime", &ZoneTaskTrigger::Slime)
                            .Field("Props", &ZoneTaskTrigger::Props)
                            .Field("Bridges", &ZoneTaskTrigger::Bridges));

void ZoneTaskTrigger::Construct(std::shared_ptr<Async::Scheduler> scheduler) { scheduler_ = std::move(scheduler); }

void ZoneTaskTrigger::OnCompleteOnStart(const Tasks::TaskData&) {
    // A bridge hung under the finished task's marker stands mended from the start, wired or not.
    if (auto* o = Owner())
        if (auto* marker = o->GetComponentInParent<Tasks::TaskMarker>(); marker && marker->Owner())
            for (auto* bridge : marker->Owner()->GetComponentsInChildren<BridgeRepair>(true))
                bridge->RepairNoAnimation();
    // This overload sends no texture signal, unlike the RemoveSlime() used in play.
    for (auto& s : Slime)
        if (auto* v = s.Get()) v->RemoveSlime(false);
    for (auto& p : Props)
        if (auto* a = p.Get()) a->Restore();
    // A bridge both wired and under the marker gets this call a second time, so
    // RepairNoAnimation() has to bear repeating.
    for (auto& b : Bridges)
        if (auto* r = b.Get()) r->RepairNoAnimation();
}

Async::Task<void> ZoneTaskTrigger::OnTaskCompleted(const Tasks::TaskData&) {
    // Copies: the wait below may outlive this component.
    const auto zones = Zones;
    const auto slime = Slime;
    const auto props = Props;
    const auto bridges = Bridges;
    auto scheduler = scheduler_;
    for (auto& z : zones)
        if (auto* zone = z.Get(); zone && !zone->IsUnlocked()) zone->Unlock(true);
    for (auto& s : slime)
        if (auto* v = s.Get()) v->RemoveSlime();
    for (auto& b : bridges)
        if (auto* r = b.Get()) r->Repair();
    // Bridges and clouds run side by side, so the wait is the longer of the two, not the sum: were
    // they 2 s and 3 s, it would be 3 s.
    double wait = bridges.empty() ? 0.0 : BridgeRepair::RepairSeconds;
    if (!zones.empty()) wait = std::max(wait, CloudSpawner::FadeSeconds);
    // Props run one after another, and the wait starts only after the last has finished.
    for (auto& p : props)
        if (auto* a = p.Get()) co_await a->Animate();
    if (scheduler && wait > 0) co_await scheduler->Delay(wait);
}

}  // namespace Pebblefen::World
