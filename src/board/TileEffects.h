#pragma once
// The tile effect pools by id ("SmallSparkle", "BoxBreak", ...), and playing one on a tile
// (parented under its effects holder, or left where the tile is). The effect itself is the
// rewards' pooled MergeTileEffect.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "rewards/MergeTileEffect.h"

namespace Pebblefen::Board {

class IEffectsTile;

using MergeTileEffect = Rewards::MergeTileEffect;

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
    static constexpr const char* Ids[] = {
        SmallSparkle, BoxBreak,      SlimeClean,   ShrineClear,         BuffShine,          SunshineTileEffect,
        EffectLaser,  EffectExplode, EffectSparks, TipJarSparkleEffect, SocialSparkleEffect};

    using Deps = Di::Deps<
        Di::WithId<MergeTileEffect::Pool, "SmallSparkle">, Di::WithId<MergeTileEffect::Pool, "BoxBreak">,
        Di::WithId<MergeTileEffect::Pool, "SlimeClean">, Di::WithId<MergeTileEffect::Pool, "ShrineClear">,
        Di::WithId<MergeTileEffect::Pool, "BuffShine">, Di::WithId<MergeTileEffect::Pool, "SunshineTileEffect">,
        Di::WithId<MergeTileEffect::Pool, "EffectLaser">, Di::WithId<MergeTileEffect::Pool, "EffectExplode">,
        Di::WithId<MergeTileEffect::Pool, "EffectSparks">, Di::WithId<MergeTileEffect::Pool, "TipJarSparkleEffect">,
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
