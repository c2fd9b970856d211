/*
 * Puts the map's current texture into the tilemap's mask, once at the start and again from a
 * handler the map calls after each generation. The handler's id is kept so that destruction can
 * take it off the map.
 */
#include "world/zones/CorruptionRenderer.h"

#include <utility>

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/Tilemap.h"
#include "world/zones/CorruptionMap.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(CorruptionRenderer, "CorruptionRenderer");

void CorruptionRenderer::Construct(Di::Optional<CorruptionMap> map) { map_ = std::move(map); }

void CorruptionRenderer::Start() {
    if (!map_) return;
    // The handler holds a Ref and tests it, so a call that comes after this component is gone does
    // nothing.
    Engine::Ref<CorruptionRenderer> self = SelfRef<CorruptionRenderer>();
    subscription_ = map_->AddOnUpdate([self] {
        if (self) self->AssignMaterial();
    });
    // When nothing is painted yet, this read makes the map generate, which runs the handler above
    // before this call assigns the same texture.
    AssignMaterial();
    if (auto* grid = Owner()->GetComponentInParent<Engine::TileGrid>()) grid_ = grid->SelfRef<Engine::TileGrid>();
}

void CorruptionRenderer::OnDestroy() {
    if (map_ && subscription_ != 0) map_->RemoveOnUpdate(subscription_);
    subscription_ = 0;
}

void CorruptionRenderer::AssignMaterial() {
    if (!map_) return;
    if (auto* tilemap = GetComponent<Engine::Tilemap>()) tilemap->maskTexture = map_->Texture();
}

void CorruptionRenderer::RebuildTextureFromZones() {
    if (!map_) return;
    if (grid_) map_->Generate(*grid_);
    AssignMaterial();
}

}  // namespace Pebblefen::World
