/*
 * Turns the header's table of effects into pool bindings, and plays effects taken from those
 * pools. MergeTileEffect pools share one type and need an id to be told apart; the others are
 * found by type alone. Both play functions spawn, place and then start the effect, so it never
 * begins at the spot of an earlier use.
 */
#include "rewards/EffectPools.h"

#include "platform/di/Container.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/IEffectZoom.h"
#include "rewards/ScreenPoints.h"
#include "rewards/ShineEffectSmall.h"
#include "rewards/UpgradeBurst.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Rewards::EffectPools {

const EffectPoolEntry* Find(std::string_view id) {
    // Compares the text, not the pointers, so an id built at run time matches too.
    for (const EffectPoolEntry& entry : MergeTileEffects)
        if (id == entry.id) return &entry;
    return nullptr;
}

std::string TemplateAddress(const EffectPoolEntry& entry) {
    // Uses the address, not the id: CoinSpray gives "Templates/Particles/EffectCoinSpray".
    return std::string(entry.scene == EffectScene::Game ? "Templates/Effects/" : "Templates/Particles/") +
           entry.address;
}

void Bind(Di::Container& c, EffectScene scene) {
    for (const EffectPoolEntry& entry : MergeTileEffects) {
        if (entry.scene != scene) continue;
        c.BindMemoryPool<MergeTileEffect>()
            .WithInitialSize(entry.initialSize)
            .OnDemand()
            .FromCopyOf(TemplateAddress(entry), "Particles")
            .WithId(entry.id);
    }
}

namespace {

// Binds without an id, so there can be one such pool for a type in a container.
template <class X>
void BindPool(Di::Container& c, const EffectPoolEntry& entry) {
    c.BindMemoryPool<X>().WithInitialSize(entry.initialSize).OnDemand().FromCopyOf(TemplateAddress(entry), "Particles");
}

}  // namespace

void BindOwnTypes(Di::Container& c) {
    BindPool<ShineEffectSmall>(c, ShineEffectSmallPool);
    BindPool<UpgradeBurst>(c, UpgradeBurstPool);
    BindPool<ParticleRevealIsland>(c, ParticleRevealIslandPool);
}

MergeTileEffect* PlayInWorld(MergeTileEffect::Pool& pool, Engine::Vec2 position, Engine::GameObject* parent) {
    auto effect = pool.Spawn();
    if (auto* object = effect->Owner()) {
        Engine::GameObject* home = effect->Home();
        // Set on every spawn, because a reused effect may still hang under the parent of its last
        // play. The position comes after it, since a change of parent can move the object in the
        // world.
        object->SetParent(parent ? parent : home);
        Engine::SetWorldPosition(*object, position);
    }
    effect->Play(pool);
    return effect.get();
}

MergeTileEffect* PlayOnCanvas(MergeTileEffect::Pool& pool, Engine::Vec2 screen) {
    auto effect = pool.Spawn();
    if (auto* object = effect->Owner()) {
        if (auto* home = effect->Home()) object->SetParent(home);
        ScreenPoints::MoveTo(*object, screen);
    }
    effect->Play(pool);
    return effect.get();
}

}  // namespace Pebblefen::Rewards::EffectPools
