/*
 * Writes and clears single cells of one tilemap, and tells the swapper above it about each cell
 * cleared. The tilemap and the swapper are looked up at every call, not cached, and a missing one
 * just skips its step.
 */
#include "world/zones/PersistentTilemap.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Tilemap.h"
#include "world/zones/TilemapSwapper.h"

namespace Pebblefen::World {

PF_COMPONENT(PersistentTilemap, "PersistentTilemap",
             .Field("Id", &PersistentTilemap::Id)
                 .Field("Tilemap", &PersistentTilemap::Tilemap)
                 .Field("DefaultTile", &PersistentTilemap::DefaultTile));

Engine::Tilemap* PersistentTilemap::Map() const {
    // An assigned tilemap wins over the one on this object.
    if (auto* m = Tilemap.Get()) return m;
    auto* o = Owner();
    return o ? o->GetComponent<Engine::Tilemap>() : nullptr;
}

TilemapSwapper* PersistentTilemap::Swapper() const {
    auto* o = Owner();
    return o ? o->GetComponentInParent<TilemapSwapper>() : nullptr;
}

void PersistentTilemap::AddTile(Engine::Cell cell) {
    if (auto* map = Map()) map->SetTile(cell, DefaultTile);
}

void PersistentTilemap::AddTiles(const std::vector<Engine::Cell>& cells) {
    for (auto cell : cells) AddTile(cell);
}

void PersistentTilemap::RemoveTile(Engine::Cell cell) {
    if (auto* map = Map()) map->SetTile(cell, "");
    // The tile under the cleared cell switches to its enabled form.
    if (auto* swapper = Swapper()) swapper->UpdateToggleTile(cell);
}

}  // namespace Pebblefen::World
