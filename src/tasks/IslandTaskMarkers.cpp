#include "tasks/IslandTaskMarkers.h"

#include <vector>

#include "board/CompleteShrineGridCommand.h"
#include "data/DataLoader.h"
#include "platform/di/Container.h"
#include "tasks/GridTaskMarker.h"
#include "tasks/IAdventureTasks.h"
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
    // A grid task's marker takes the shrine board's services besides the marker's own.
    for (auto& marker : markers_)
        if (auto* grid = dynamic_cast<GridTaskMarker*>(marker.get()))
            container_.InjectStatic(*grid);
        else
            container_.Inject(*marker);
    for (auto& marker : markers_) marker->Created();
}

void IslandTaskMarkers::Dispose() {
    // Markers switched off all their life never hear their destruction: each leaves here.
    for (auto& marker : markers_) marker->Release();
    markers_.clear();
    registry_->ResetIslandStart();
}

}  // namespace Pebblefen::Tasks
