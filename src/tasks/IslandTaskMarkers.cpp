#include "tasks/IslandTaskMarkers.h"

#include <vector>

#include "platform/di/Container.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskMarkerServices.h"
#include "tasks/TaskRegistry.h"

namespace Pebblefen::Tasks {

std::shared_ptr<IslandTaskMarkers> IslandTaskMarkers::Create(Di::Container& container) {
    return std::make_shared<IslandTaskMarkers>(container, container.Resolve<TaskRegistry>());
}

void IslandTaskMarkers::Initialize() {
    for (auto& component :
         container_.SceneComponents([](Engine::Component& c) { return dynamic_cast<TaskMarker*>(&c) != nullptr; }))
        markers_.push_back(std::dynamic_pointer_cast<TaskMarker>(component));
    for (auto& marker : markers_) container_.Inject(*marker);
    for (auto& marker : markers_) marker->Created();
}

void IslandTaskMarkers::Dispose() {
    // Markers switched off all their life never hear their destruction: each leaves here.
    for (auto& marker : markers_) marker->Release();
    markers_.clear();
    registry_->ResetIslandStart();
}

}  // namespace Pebblefen::Tasks
