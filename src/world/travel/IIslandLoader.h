#pragma once
// What the land switch needs of the world loader, which sits above the island world: unloading
// the island of a land, loading another (FinishedLoading announces it) and moving the cloud
// cover to where the camera is.
#include "platform/async/Task.h"
#include "platform/engine/Math.h"

namespace Pebblefen::World {

class IIslandLoader {
public:
    virtual ~IIslandLoader() = default;
    // Loads the island of land `index` (land 0 when the index is out of range).
    virtual Async::Task<void> LoadWorld(int index) = 0;
    // Unloads the island scene of land `index`.
    virtual Async::Task<void> UnloadWorld(int index) = 0;
    // Moves the objects "CloudGrid" and "CloudContainer" to `position`; without one, to the main
    // camera's position.
    virtual void AdjustCloudGrid(Engine::Vec2 position) = 0;
    virtual void AdjustCloudGrid() = 0;
};

}  // namespace Pebblefen::World
