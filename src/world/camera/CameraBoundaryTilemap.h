#pragma once
// The cells the free camera's centre may stand on: a cell grid (TileGrid on the same object)
// with the cells of `Areas` filled, each area [minX, minY, maxX, maxY] in whole cells, inclusive.
// When it starts it becomes the rig's boundary; when it goes, the rig has none (and cannot pan).
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pebblefen::World {

class CameraControl;

class CameraBoundaryTilemap : public Engine::Component {
public:
    std::vector<std::vector<int>> Areas;

    void Construct(std::shared_ptr<CameraControl> cameraControl);
    void Start() override;
    void OnDestroy() override;

    // Whether the cell that contains the world position has a tile.
    bool HasTile(Engine::Vec2 world) const;

private:
    std::shared_ptr<CameraControl> cameraControl_;
};

}  // namespace Pebblefen::World
