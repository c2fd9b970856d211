#include "board/TileEffects.h"

#include "board/IMergeTile.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Board {

MergeTileEffect* TileEffects::Play(IEffectsTile& tile, std::string_view id, bool parented) {
    auto it = pools_.find(id);
    if (it == pools_.end() || !it->second) {
        Engine::Log::Warning("[TileEffects] No effect pool '" + std::string(id) + "'");
        return nullptr;
    }
    Engine::GameObject* holder = tile.EffectsTransform();
    auto effect = it->second->Spawn();
    if (auto* object = effect->Owner()) {
        const Engine::Vec2 at = holder ? Engine::WorldPositionOf(*holder) : Engine::Vec2{};
        Engine::GameObject* home = effect->Home();
        object->SetParent(parented && holder ? holder : home);
        Engine::SetWorldPosition(*object, at);
    }
    effect->Play(*it->second);
    return effect.get();
}

void TileEffects::StopAllUnder(Engine::GameObject& holder) {
    for (auto* effect : holder.GetComponentsInChildren<MergeTileEffect>(true)) effect->Stop();
}

}  // namespace Pebblefen::Board
