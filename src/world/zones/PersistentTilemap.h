#pragma once
// A tilemap whose cells the game paints and clears (the slime layer): AddTile paints DefaultTile,
// RemoveTile empties a cell and has the TilemapSwapper among its parents switch the toggle tile
// under it. Nothing is kept from one island load to the next: the tasks derive the cells again.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TileGrid.h"

namespace Engine {
class Tilemap;
}

namespace Pebblefen::World {

class TilemapSwapper;

class PersistentTilemap : public Engine::Component {
public:
    std::string Id;
    Engine::Ref<Engine::Tilemap> Tilemap;  // the tilemap on this object when unset
    std::string DefaultTile;

    void AddTile(Engine::Cell cell);
    void AddTiles(const std::vector<Engine::Cell>& cells);
    void RemoveTile(Engine::Cell cell);
    // Kept for the scene's wiring; the layer keeps nothing.
    void RestoreTiles() {}
    void SaveState() {}

    Engine::Tilemap* Map() const;

private:
    TilemapSwapper* Swapper() const;
};

}  // namespace Pebblefen::World
