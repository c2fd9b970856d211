#pragma once
// Draws the island's slime: on an object with a tilemap of slime tiles, it hands the tilemap the
// slime texture as its "SlimeMap", so only the tiles over slimed cells show, and hands it the new
// texture after every painting.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class TileGrid;
}

namespace Pebblefen::World {

class CorruptionMap;

class CorruptionRenderer : public Engine::Component {
public:
    void Construct(Di::Optional<CorruptionMap> map);
    void Start() override;
    void OnDestroy() override;

    void AssignMaterial();
    // Paints the texture again from the grid above it, and takes the new one.
    void RebuildTextureFromZones();

private:
    std::shared_ptr<CorruptionMap> map_;
    Engine::Ref<Engine::TileGrid> grid_;
    int subscription_ = 0;
};

}  // namespace Pebblefen::World
