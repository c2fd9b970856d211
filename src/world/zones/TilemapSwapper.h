#pragma once
// Switches the toggle tiles of a target tilemap by what covers them on a source tilemap: a tile of
// the target shows its disabled form (GameData.ToggleTiles, matched by name) while the source has
// a tile in its cell, and its enabled form once the cell is cleared. At start every covered cell
// of the target is brought to its form.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TileGrid.h"

namespace Engine {
class Tilemap;
}
namespace Pebblefen::Data {
class GameData;
}

namespace Pebblefen::World {

class TilemapSwapper : public Engine::Component {
public:
    Engine::Ref<Engine::Tilemap> SourceTilemap;
    Engine::Ref<Engine::Tilemap> TargetTilemap;

    void Construct(std::shared_ptr<Data::GameData> gameData);
    void Start() override;
    void UpdateToggleTile(Engine::Cell cell);

private:
    std::shared_ptr<Data::GameData> gameData_;
};

}  // namespace Pebblefen::World
