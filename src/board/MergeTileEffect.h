#pragma once
// A pooled tile effect (a merge sparkle, a box breaking, slime washing off): for now a sprite
// that grows and fades, then returns to its pool. Pools are bound by effect id ("SmallSparkle",
// "BoxBreak", ...) from templates of that name; TileEffects plays them on tiles.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Engine {
class SpriteRenderer;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Board {

class IEffectsTile;

class MergeTileEffect : public Engine::Component {
public:
    using Pool = Di::MemoryPool<MergeTileEffect>;

    // Scene values of the template.
    Engine::Ref<Engine::SpriteRenderer> Sprite;
    float Duration = 0.5f;
    Engine::Vec2 StartScale{0.5f, 0.5f};
    Engine::Vec2 EndScale{1.5f, 1.5f};

    void Construct(std::shared_ptr<Engine::Tweener> tweener);

    // Plays from the start; returns to `pool` when done or stopped.
    void Play(Pool& pool);
    // Where the effect waits between plays and plays when not parented to a tile.
    Engine::GameObject* Home();
    // Stops now and returns to the pool (nothing when it is not playing).
    void Stop();
    bool IsPlaying() const { return pool_ != nullptr; }

private:
    std::shared_ptr<Engine::Tweener> tweener_;
    Pool* pool_ = nullptr;
    Engine::Tween scale_, fade_;
    Engine::Ref<Engine::GameObject> home_;
    bool homeTaken_ = false;
    Engine::Color color_;
    bool colorTaken_ = false;
};

// The effect pools by id, and playing one on a tile (parented under its effects holder, or left
// where the tile is).
class TileEffects {
public:
    static constexpr const char* SmallSparkle = "SmallSparkle";
    static constexpr const char* BoxBreak = "BoxBreak";
    static constexpr const char* SlimeClean = "SlimeClean";
    static constexpr const char* ShrineClear = "ShrineClear";
    static constexpr const char* BuffShine = "BuffShine";
    static constexpr const char* SunshineTileEffect = "SunshineTileEffect";
    static constexpr const char* EffectLaser = "EffectLaser";
    static constexpr const char* EffectExplode = "EffectExplode";
    static constexpr const char* EffectSparks = "EffectSparks";
    static constexpr const char* TipJarSparkleEffect = "TipJarSparkleEffect";
    static constexpr const char* SocialSparkleEffect = "SocialSparkleEffect";
    // Every id a tile plays, in the order the install binds their pools.
    static constexpr const char* Ids[] = {SmallSparkle,  BoxBreak,      SlimeClean,    ShrineClear,
                                          BuffShine,     SunshineTileEffect, EffectLaser, EffectExplode,
                                          EffectSparks,  TipJarSparkleEffect, SocialSparkleEffect};

    using Deps = Di::Deps<Di::WithId<MergeTileEffect::Pool, "SmallSparkle">, Di::WithId<MergeTileEffect::Pool, "BoxBreak">,
                          Di::WithId<MergeTileEffect::Pool, "SlimeClean">, Di::WithId<MergeTileEffect::Pool, "ShrineClear">,
                          Di::WithId<MergeTileEffect::Pool, "BuffShine">,
                          Di::WithId<MergeTileEffect::Pool, "SunshineTileEffect">,
                          Di::WithId<MergeTileEffect::Pool, "EffectLaser">, Di::WithId<MergeTileEffect::Pool, "EffectExplode">,
                          Di::WithId<MergeTileEffect::Pool, "EffectSparks">,
                          Di::WithId<MergeTileEffect::Pool, "TipJarSparkleEffect">,
                          Di::WithId<MergeTileEffect::Pool, "SocialSparkleEffect">>;
    template <class... P>
    explicit TileEffects(P... pools) {
        std::size_t i = 0;
        ((pools_[Ids[i++]] = pools.Shared()), ...);
    }

    // The effect now playing, or null for an unknown id.
    MergeTileEffect* Play(IEffectsTile& tile, std::string_view id, bool parented = true);
    // Stops every effect still parented under `holder` (left from a pooled tile's previous use).
    static void StopAllUnder(Engine::GameObject& holder);

private:
    std::map<std::string, std::shared_ptr<MergeTileEffect::Pool>, std::less<>> pools_;
};

}  // namespace Pebblefen::Board
