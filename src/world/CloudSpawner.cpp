#include "world/CloudSpawner.h"

#include <functional>
#include <memory>

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(CloudSpawner, "CloudSpawner", .Field("CloudTileMap", &CloudSpawner::CloudTileMap));
PF_COMPONENT(RandomCloud, "RandomCloud",
             .Field("CloudSprites", &RandomCloud::CloudSprites)
                 .Field("ShadowSprites", &RandomCloud::ShadowSprites)
                 .Field("ActiveSprite", &RandomCloud::ActiveSprite)
                 .Field("ActiveShadow", &RandomCloud::ActiveShadow));

void CloudSpawner::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Tweener> tweener,
                             std::shared_ptr<Async::Scheduler> scheduler) {
    signals_ = std::move(signals);
    tweener_ = std::move(tweener);
    scheduler_ = std::move(scheduler);
    (*Owner()).SetActive(true);
}

Engine::GameObject& CloudSpawner::Map() {
    auto* map = CloudTileMap.Get();
    return map ? *map : *Owner();
}

void CloudSpawner::Start() {
    // The cover's colour is the first cloud's as authored.
    if (auto sprites = Map().GetComponentsInChildren<Engine::SpriteRenderer>(true); !sprites.empty())
        tilemapColor_ = sprites.front()->color;
    else if (auto images = Map().GetComponentsInChildren<Engine::Image>(true); !images.empty())
        tilemapColor_ = images.front()->color;
}

void CloudSpawner::SetDissolve(float value) {
    tilemapColor_.a = 1.0f - value;
    const Engine::Color c = tilemapColor_;
    // Every frame of a fade: walk the map in place rather than collect its parts.
    Map().Visit(
        [&](const Engine::GameObject& o) {
            o.ForEachComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer* s) { s->color = c; });
            o.ForEachComponent<Engine::Image>([&](Engine::Image* i) { i->color = c; });
            return true;
        },
        true);
}

bool CloudSpawner::RendererOn() const {
    auto* map = CloudTileMap.Get();
    return map ? map->ActiveSelf() : true;
}

Async::Task<bool> CloudSpawner::Fade(float from, float to) {
    SetDissolve(from);
    // The tween's value lives with the tween, not in this frame: the waiting chain may be
    // dropped while the fade plays on.
    auto value = std::make_shared<float>(from);
    auto tween = tweener_->To([value] { return *value; },
                              [this, value](float v) {
                                  *value = v;
                                  SetDissolve(v);
                              },
                              to, FadeSeconds, *this);
    // A spawner destroyed mid-fade (its island scene unloading) kills its tween with it; the
    // wait then ends with nothing left to touch.
    Engine::Ref<CloudSpawner> self = SelfRef<CloudSpawner>();
    std::function<bool()> done = [tween] { return !tween.IsActive(); };
    co_await scheduler_->WaitUntil(done);
    if (!self) co_return false;
    SetDissolve(to);
    co_return true;
}

Async::Task<void> CloudSpawner::GenerateAll(bool animated) {
    SetDissolve(1);
    if (auto* map = CloudTileMap.Get()) map->SetActive(true);
    if (animated && tweener_ && scheduler_)
        co_await Fade(1, 0);
    else
        SetDissolve(0);
}

Async::Task<void> CloudSpawner::ClearAll(bool animated) {
    SetDissolve(0);
    if (animated && tweener_ && scheduler_) {
        if (!co_await Fade(0, 1)) co_return;
    } else {
        SetDissolve(1);
    }
    if (auto* map = CloudTileMap.Get()) map->SetActive(false);
    if (signals_) signals_->Fire(CloudsClearedSignal{});
}

}  // namespace Pebblefen::World
