#include "tutorial/finders/TaskButtonPosFinder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/ITaskRegistry.h"
#include "tasks/TaskMarker.h"
#include "tutorial/finders/TagFinders.h"

namespace Pebblefen::Tutorial {

Data::Float3 TaskButtonPosFinder::GetPosition() {
    const Tasks::TaskMarker* marker = nullptr;
    if (registry_) {
        const auto available = registry_->AvailableTasks();
        const auto& markers = registry_->AllTaskMarkers();
        auto m = markers.find(TaskId);
        if (available.count(TaskId) && m != markers.end()) marker = m->second;
    }
    if (!marker || !marker->Owner()) throw FinderError("No object task with id " + TaskId + " found");
    const auto p = Engine::WorldPositionOf(*marker->Owner());
    return {p.x, p.y, 0};
}

}  // namespace Pebblefen::Tutorial
