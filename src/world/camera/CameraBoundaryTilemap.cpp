/*
 * Decides where the free camera's centre may stand by testing world positions against rectangles
 * of grid cells. On start the component registers itself with its CameraControl, which asks
 * HasTile before it takes a drag or glide step; on destruction it withdraws.
 */
#include "world/camera/CameraBoundaryTilemap.h"

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"
#include "world/camera/CameraControl.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(CameraBoundaryTilemap, "CameraBoundaryTilemap", .Field("Areas", &CameraBoundaryTilemap::Areas));

void CameraBoundaryTilemap::Construct(std::shared_ptr<CameraControl> cameraControl) {
    cameraControl_ = std::move(cameraControl);
}

void CameraBoundaryTilemap::Start() {
    // A malformed area is only logged here; it stays in the list and HasTile skips it by the same
    // size check.
    for (const auto& area : Areas)
        if (area.size() != 4)
            Engine::Log::Error("[CameraBoundaryTilemap] An area needs four numbers: minX, minY, maxX, maxY");
    if (cameraControl_ && Owner())
        cameraControl_->BoundaryTilemap =
            Engine::Ref<CameraBoundaryTilemap>(Owner()->GetComponentShared<CameraBoundaryTilemap>());
}

void CameraBoundaryTilemap::OnDestroy() {
    // Cleared only while it still points here, so another tilemap registered since then stays in
    // force.
    if (cameraControl_ && cameraControl_->BoundaryTilemap.Get() == this) cameraControl_->BoundaryTilemap.Reset();
}

bool CameraBoundaryTilemap::HasTile(Engine::Vec2 world) const {
    auto* grid = Owner() ? Owner()->GetComponent<Engine::TileGrid>() : nullptr;
    if (!grid) return false;
    const Engine::Cell cell = grid->WorldToCell(world);
    // An area [0, 0, 2, 1] fills 3 by 2 cells; with no areas the answer is false everywhere.
    for (const auto& a : Areas)
        if (a.size() == 4 && cell.x >= a[0] && cell.y >= a[1] && cell.x <= a[2] && cell.y <= a[3]) return true;
    return false;
}

}  // namespace Pebblefen::World
