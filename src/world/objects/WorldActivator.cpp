/*
 * Runs a lasting switch-on from Start. A marker already in the task record leads straight to
 * Activate; otherwise the prerequisite and then the requirements are tested, and a failed test
 * ends the attempt until Start runs again. The list of activated tasks in the record is the
 * lasting state, so Identifier has to be unique among activators and stay the same between
 * sessions.
 */
#include "world/objects/WorldActivator.h"

#include <algorithm>

#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "orders/IRequirementsChecker.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(WorldActivator, "WorldActivator",
                        .Field("Identifier", &WorldActivator::Identifier)
                            .Field("PrerequisiteTaskId", &WorldActivator::PrerequisiteTaskId)
                            .Field("Targets", &WorldActivator::Targets));

void WorldActivator::Construct(std::shared_ptr<TaskRecord> taskState,
                               std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker) {
    taskState_ = std::move(taskState);
    requirements_ = std::move(requirementsChecker);
}

void WorldActivator::Start() {
    if (IsActivated()) {
        Activate();
        return;
    }
    if (!IsPrerequisiteMet(PrerequisiteTaskId)) return;
    if (!TaskRequirements.empty() && !requirements_->IsMet(TaskRequirements, 1.0f)) return;
    // The marker is recorded and saved before the targets and listeners react, so a listener that
    // asks IsActivated already gets true.
    MarkActivated();
    Activate();
}

bool WorldActivator::IsActivated() const {
    const auto& activated = taskState_->Data().ActivatedTasks;
    return std::find(activated.begin(), activated.end(), Marker()) != activated.end();
}

bool WorldActivator::IsPrerequisiteMet(const std::string& prerequisite) const {
    if (prerequisite.empty()) return false;
    if (prerequisite == "None") return true;
    return taskState_->Data().CompletedTasksHash.count(prerequisite) > 0;
}

void WorldActivator::MarkActivated() {
    // A second call neither adds a duplicate marker nor saves again.
    if (IsActivated()) return;
    taskState_->Data().ActivatedTasks.push_back(Marker());
    taskState_->ForceSave();
}

// Runs on a first activation and on later starts alike, so OnActivation listeners must bear being
// called once per start. Targets whose reference finds no object are passed over.
void WorldActivator::Activate() {
    for (auto& target : Targets)
        if (auto* object = target.Get()) object->SetActive(true);
    OnActivation.Invoke();
}

}  // namespace Pebblefen::World
