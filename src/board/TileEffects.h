#pragma once
// The effects a tile plays, by pool id ("SmallSparkle", "BoxBreak", ...; EffectPools.h), and
// playing one on a tile: a world effect is parented under the tile's effects holder (or left
// where the tile is); an interface effect (the merge sparkle, the item's appearing shine, the
// explosion) plays on the "Particles" canvas over the tile's point on the screen.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "rewards/EffectPools.h"
#include "rewards/MergeTileEffect.h"

namespace Engine {
class Camera;
}

namespace Pebblefen::Board {

class IEffectsTile;

using MergeTileEffect = Rewards::MergeTileEffect;

class TileEffects {
public:
    static constexpr const char* SmallSparkle = Rewards::EffectPools::SmallSparkle;
    static constexpr const char* BoxBreak = Rewards::EffectPools::BoxBreak;
    static constexpr const char* SlimeClean = Rewards::EffectPools::SlimeClean;
    static constexpr const char* ShrineClear = Rewards::EffectPools::ShrineClear;
    static constexpr const char* BuffShine = Rewards::EffectPools::BuffShine;
    static constexpr const char* SunshineTileEffect = Rewards::EffectPools::SunshineTileEffect;
    static constexpr const char* EffectLaser = Rewards::EffectPools::EffectLaser;
    static constexpr const char* EffectExplode = Rewards::EffectPools::EffectExplode;
    static constexpr const char* EffectSparks = Rewards::EffectPools::EffectSparks;
    static constexpr const char* TipJarSparkleEffect = Rewards::EffectPools::TipJarSparkleEffect;
    static constexpr const char* SocialSparkleEffect = Rewards::EffectPools::SocialSparkleEffect;
    // Every id a tile plays.
    static constexpr const char* Ids[] = {
        SmallSparkle, BoxBreak,      SlimeClean,   ShrineClear,         BuffShine,          SunshineTileEffect,
        EffectLaser,  EffectExplode, EffectSparks, TipJarSparkleEffect, SocialSparkleEffect};

    using Pools = std::map<std::string, std::shared_ptr<MergeTileEffect::Pool>, std::less<>>;
    // The camera that shows the tiles, for an interface effect's point on the screen.
    using CameraFinder = std::function<const Engine::Camera*()>;
    explicit TileEffects(Pools pools, CameraFinder camera = {});

    // The effect now playing, or null for an id without a pool.
    MergeTileEffect* Play(IEffectsTile& tile, std::string_view id, bool parented = true);
    // Stops every effect still parented under `holder` (left from a pooled tile's previous use).
    static void StopAllUnder(Engine::GameObject& holder);

private:
    Pools pools_;
    CameraFinder camera_;
};

}  // namespace Pebblefen::Board
