/*
 * Takes an effect from the pool registered under an id, places it by the tile and starts it. The
 * effect's home decides the path: under a root canvas it is placed in screen coordinates,
 * otherwise in world coordinates.
 */
#include "board/TileEffects.h"

#include "board/IMergeTile.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/ScreenPoints.h"

namespace Pebblefen::Board {

TileEffects::TileEffects(Pools pools, CameraFinder camera) : pools_(std::move(pools)), camera_(std::move(camera)) {}

// The parented flag matters only for world effects. The returned pointer does not own the effect.
MergeTileEffect* TileEffects::Play(IEffectsTile& tile, std::string_view id, bool parented) {
    auto it = pools_.find(id);
    if (it == pools_.end() || !it->second) {
        Engine::Log::Warning("[TileEffects] No effect pool '" + std::string(id) + "'");
        return nullptr;
    }
    Engine::GameObject* holder = tile.EffectsTransform();
    // A tile without a holder gives a default point, and its world effect goes under the effect's
    // home.
    const Engine::Vec2 at = holder ? Engine::WorldPositionOf(*holder) : Engine::Vec2{};
    auto& pool = *it->second;
    auto effect = pool.Spawn();
    Engine::GameObject* home = effect->Home();
    if (home && Engine::RootCanvasOf(*home)) {
        // A canvas effect cannot follow a world tile: it plays over the tile's point on the screen.
        const Engine::Camera* camera = camera_ ? camera_() : nullptr;
        if (!camera) {
            Engine::Log::Warning("[TileEffects] No camera shows the tile for '" + std::string(id) + "'");
            // The effect is already spawned here, so it must go back to the pool before giving up.
            pool.Despawn(*effect);
            return nullptr;
        }
        if (auto* object = effect->Owner()) {
            object->SetParent(home);
            Rewards::ScreenPoints::MoveTo(*object, camera->WorldToScreen(at));
        }
        effect->Play(pool);
        return effect.get();
    }
    if (auto* object = effect->Owner()) {
        object->SetParent(parented && holder ? holder : home);
        // The position is set after the parent, so the final world point does not depend on the
        // new parent's place.
        Engine::SetWorldPosition(*object, at);
    }
    effect->Play(pool);
    return effect.get();
}

// Reaches only effects in the holder's subtree.
void TileEffects::StopAllUnder(Engine::GameObject& holder) {
    for (auto* effect : holder.GetComponentsInChildren<MergeTileEffect>(true)) effect->Stop();
}

}  // namespace Pebblefen::Board
