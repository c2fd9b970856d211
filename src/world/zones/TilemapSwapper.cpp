/*
 * Gives the toggle tiles of the target map their disabled or enabled form, depending on whether
 * the source map has a tile in the same cell: Start() does it once over the source's bounds,
 * UpdateToggleTile() for a single cell.
 */
#include "world/zones/TilemapSwapper.h"

#include "data/GameData.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/ui/Tilemap.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(
    TilemapSwapper, "TilemapSwapper",
    .Field("SourceTilemap", &TilemapSwapper::SourceTilemap).Field("TargetTilemap", &TilemapSwapper::TargetTilemap));

void TilemapSwapper::Construct(std::shared_ptr<Data::GameData> gameData) { gameData_ = std::move(gameData); }

void TilemapSwapper::Start() {
    auto* source = SourceTilemap.Get();
    auto* target = TargetTilemap.Get();
    if (!source || !target) return;
    // Bounds are inclusive at both ends. Target tiles outside them are not visited and keep the
    // form they have.
    const auto [lo, hi] = source->CellBounds();
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x)
            if (target->HasTile({x, y})) UpdateToggleTile({x, y});
}

void TilemapSwapper::UpdateToggleTile(Engine::Cell cell) {
    auto* source = SourceTilemap.Get();
    auto* target = TargetTilemap.Get();
    if (!target || !gameData_) return;
    const std::string tile = target->GetTile(cell);
    if (tile.empty()) return;
    const bool covered = source && source->HasTile(cell);
    const std::string* swap = covered ? gameData_->GetDisabledTile(tile) : gameData_->GetEnabledTile(tile);
    // A tile with no counterpart under its current name stays as it is.
    if (swap && !swap->empty()) target->SetTile(cell, *swap);
}

}  // namespace Pebblefen::World
