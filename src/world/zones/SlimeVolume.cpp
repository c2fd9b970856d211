/*
 * Ties a volume's list of cells to the tiles of a slime tilemap: adding or removing a position
 * edits both, while RemoveSlime() takes the tiles and leaves the list as it was. The inherited
 * Positions are the shared state, and Seed() runs before they are walked or changed. On Start and
 * on later enablings the volume asks its task marker and, if the task is done, clears the tiles
 * without sending the signal.
 */
#include "world/zones/SlimeVolume.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/Tilemap.h"
#include "tasks/TaskMarker.h"
#include "world/zones/PersistentTilemap.h"

namespace Pebblefen::World {

// ParentGrid and Cells are inherited, so their member pointers have a base-class type; the casts
// turn them into SlimeVolume ones. SlimeMap is declared here and needs none.
PF_INJECTABLE_COMPONENT(SlimeVolume, "SlimeVolume",
                        .Field("ParentGrid",
                               static_cast<Engine::Ref<Engine::TileGrid> SlimeVolume::*>(&SlimeVolume::ParentGrid))
                            .Field("Cells", static_cast<std::vector<Engine::Vec2> SlimeVolume::*>(&SlimeVolume::Cells))
                            .Field("SlimeMap", &SlimeVolume::SlimeMap));

void SlimeVolume::Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }

void SlimeVolume::Start() {
    started_ = true;
    ClearIfTaskCompleted();
}

void SlimeVolume::OnEnable() {
    // The first enabling comes before the island's markers know their tasks: Start checks then.
    if (started_) ClearIfTaskCompleted();
}

void SlimeVolume::ClearIfTaskCompleted() {
    auto* o = Owner();
    auto* marker = o ? o->GetComponentInParent<Tasks::TaskMarker>() : nullptr;
    if (!marker) return;
    if (marker->IsCompleted()) RemoveSlime(false);
}

void SlimeVolume::RemoveSlime() {
    RemoveSlime(true);
    // The signal follows the removal, so a receiver finds the tiles already gone.
    if (signals_) signals_->Fire(UpdateSlimeTextureSignal{});
}

void SlimeVolume::RemoveSlime(bool /*spawnParticles*/) {
    // A pool of slime puffs may come with the effect pools; without one the cells just clear.
    Seed();
    auto* map = SlimeMap.Get();
    for (const auto& p : Positions) {
        const GridCell cell = WorldToCell(WorldPoint(p));
        if (map) map->RemoveTile({cell.x, cell.y});
    }
}

void SlimeVolume::RemoveSlime(const Vec3& offset) {
    Seed();
    auto* map = SlimeMap.Get();
    for (const auto& p : Positions) {
        const Vec3 w = WorldPoint(p);
        // The offset is added before the cell is looked up, so it is in world units, not cells.
        const GridCell cell = WorldToCell({w.x + offset.x, w.y + offset.y, w.z + offset.z});
        if (map) map->RemoveTile({cell.x, cell.y});
    }
}

void SlimeVolume::AddPosition(GridCell cell) {
    Seed();
    if (auto* map = SlimeMap.Get()) map->AddTile({cell.x, cell.y});
    GridVolume::AddPosition(cell);
}

void SlimeVolume::RemovePosition(GridCell cell) {
    Seed();
    if (auto* map = SlimeMap.Get()) map->RemoveTile({cell.x, cell.y});
    GridVolume::RemovePosition(cell);
}

void SlimeVolume::Clear() {
    // RemoveSlime() finds the tiles through Positions, so it has to run before the base class
    // clears the volume.
    RemoveSlime();
    GridVolume::Clear();
}

void SlimeVolume::Clear(const Vec3& offset) {
    RemoveSlime(offset);
    GridVolume::Clear();
}

void SlimeVolume::CollectRadius(int radius) {
    Seed();
    GridVolume::Clear();
    // The box starts at the cell under the volume's own object.
    const Vec3 first = WorldPoint({0, 0, 0});
    auto* slime = SlimeMap.Get();
    auto* map = slime ? slime->Map() : nullptr;
    if (!map) return;
    const GridCell c = WorldToCell({first.x, first.y, 0});
    Engine::Log::Info("[SlimeVolume] " + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z));
    // Upper bounds are exclusive, and HasTile() looks at x and y only, so one slime tile is listed
    // once for each z layer. From cell (3, 5, 0) with radius 2 the loops visit x 3-4, y 5-6 and z
    // 0-1, which is 8 cells.
    for (int z = c.z; z < c.z + radius; ++z)
        for (int y = c.y; y < c.y + radius; ++y)
            for (int x = c.x; x < c.x + radius; ++x)
                if (map->HasTile({x, y})) AddToList({x, y, z});
}

}  // namespace Pebblefen::World
