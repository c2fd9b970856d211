/*
 * Finds an offered task's marker by id and gives its world position with z 0, throwing FinderError
 * when there is none.
 */
#include "tutorial/finders/TaskButtonPosFinder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/ITaskRegistry.h"
#include "tasks/TaskMarker.h"
#include "tutorial/finders/TagFinders.h"

namespace Pebblefen::Tutorial {

// Being listed among the markers is not enough: the entry must be non-null, have an owner, and its
// id must also be among the available tasks. GetPosition relies on the owner check when it
// dereferences Owner().
Tasks::TaskMarker* AvailableTaskMarker(Tasks::ITaskRegistry* registry, const std::string& taskId) {
    if (!registry) return nullptr;
    const auto& markers = registry->AllTaskMarkers();
    auto m = markers.find(taskId);
    if (m == markers.end() || !m->second || !m->second->Owner()) return nullptr;
    return registry->AvailableTasks().count(taskId) ? m->second : nullptr;
}

Data::Float3 TaskButtonPosFinder::GetPosition() {
    const Tasks::TaskMarker* marker = AvailableTaskMarker(registry_.get(), TaskId);
    if (!marker) throw FinderError("No object task with id " + TaskId + " found");
    const auto p = Engine::WorldPositionOf(*marker->Owner());
    return {p.x, p.y, 0};
}

}  // namespace Pebblefen::Tutorial
