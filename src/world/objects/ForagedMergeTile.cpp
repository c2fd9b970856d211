/*
 * Flies a sprite along a curve with two chained tweens and recycles the object through a small
 * pool. Launch starts the hop, the hop's completion starts the rest, and the rest's completion
 * stops the picture and reports its world position. The flying_ flag ties both halves together:
 * Launch sets it, Stop clears it, and Pool::Take hands out only tiles where it is false.
 */
#include "world/objects/ForagedMergeTile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::World {

// The four weights sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so Launch's curve from (0,
// 0) with first (1, 1) and second (2, 0) passes through (1, 0.75).
Engine::Vec2 ForagedMergeTile::Bezier(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, Engine::Vec2 d, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

void ForagedMergeTile::Launch(Engine::Tweener& tweener, const std::string& sprite, Engine::Vec2 from,
                              Engine::Vec2 first, Engine::Vec2 second, std::function<void(Engine::Vec2)> landed) {
    Stop();
    auto* object = Owner();
    if (!object) return;
    if (auto* renderer = object->GetComponent<Engine::SpriteRenderer>()) renderer->sprite = sprite;
    object->SetActive(true);
    object->GetTransform().localScale = {1, 1};
    Engine::SetWorldPosition(*object, from);
    flying_ = true;
    const Engine::Vec2 b = from + first, d = from + second;
    // The tweens can outlive the tile, so their callbacks hold a Ref and look it up again on each
    // call instead of keeping a raw pointer.
    auto self = SelfRef<ForagedMergeTile>();
    auto t = std::make_shared<float>(0.0f);
    hop_ = tweener
               .To([t] { return *t; },
                   [self, t, from, b, d](float value) {
                       *t = value;
                       auto* tile = self.Get();
                       if (!tile || !tile->Owner()) return;
                       Engine::SetWorldPosition(*tile->Owner(), Bezier(from, b, b, d, value));
                       const float scale = 1 + (HopScale - 1) * value;
                       tile->Owner()->GetTransform().localScale = {scale, scale};
                   },
                   1.0f, HopSeconds)
               .OnComplete([self, &tweener, landed = std::move(landed)] {
                   auto* tile = self.Get();
                   if (!tile) return;
                   // This tween moves nothing; it serves as a timer for the rest.
                   tile->rest_ =
                       tweener.To([] { return 0.0f; }, [](float) {}, 1.0f, RestSeconds).OnComplete([self, landed] {
                           auto* resting = self.Get();
                           if (!resting || !resting->Owner()) return;
                           const Engine::Vec2 at = Engine::WorldPositionOf(*resting->Owner());
                           // The position is read first and the tile freed before the callback, so
                           // landed may already take this tile from the pool again.
                           resting->Stop();
                           if (landed) landed(at);
                       });
               });
}

void ForagedMergeTile::Stop() {
    if (hop_.IsActive()) hop_.Kill();
    if (rest_.IsActive()) rest_.Kill();
    hop_ = {};
    rest_ = {};
    flying_ = false;
    if (auto* object = Owner()) object->SetActive(false);
}

ForagedMergeTile* ForagedMergeTile::Pool::Take(Engine::Scene& scene) {
    // Pictures destroyed with their scene leave dead refs, which would otherwise count toward
    // Capacity.
    std::erase_if(tiles_, [](const Engine::Ref<ForagedMergeTile>& r) { return !r.Get(); });
    for (const auto& ref : tiles_)
        if (auto* tile = ref.Get(); tile && !tile->IsFlying()) return tile;
    if (tiles_.size() >= Capacity) return nullptr;
    auto& object = scene.CreateObject("ForagedMergeTile");
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.sortingOrder = 40;
    auto& tile = object.AddComponent<ForagedMergeTile>();
    object.SetActive(false);
    tiles_.push_back(tile.SelfRef<ForagedMergeTile>());
    return &tile;
}

}  // namespace Pebblefen::World
