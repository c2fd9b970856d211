#pragma once
// Every pooled effect of the game in one place: its id, the template it is copied from, how many
// are kept ready and which scene's container holds the pool. Spawn one by asking the container for
// the pool under its id and playing it where it belongs:
//
//   Di::WithId<MergeTileEffect::Pool, EffectPools::SunShines> rays ...   // a dependency
//   EffectPools::PlayInWorld(*rays, building.Position());                // a world effect
//   EffectPools::PlayOnCanvas(*sparkle, screenPoint);                    // an interface effect
//
// The game scene's effects are world sprites (templates "Templates/Effects/<name>", drawn under
// the scene group "Particles"); the interface scene's are canvas graphics ("Templates/Particles/
// <name>", on the "Particles" canvas above the popups). The interface scene's container is the
// game scene's parent, so the game scene sees both. Effects scale with the interface camera's zoom
// when spawned (IEffectZoom) so that they keep their size on the screen.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "rewards/MergeTileEffect.h"

namespace Di {
class Container;
}
namespace Engine {
class GameObject;
}

namespace Pebblefen::Rewards {

enum class EffectScene { Game, Interface };

struct EffectPoolEntry {
    const char* id;
    const char* address;  // the template's name in its folder
    std::size_t initialSize;
    EffectScene scene;
};

namespace EffectPools {

// ---- Pools of MergeTileEffect, told apart by id ----
// Game scene (world sprites).
inline constexpr char CleanupParticle[] = "CleanupParticle";          // task cleanup animations
inline constexpr char SingleCoin[] = "SingleCoin";                    // the board's coin effects
inline constexpr char EffectLaser[] = "EffectLaser";                  // power merges
inline constexpr char EffectSparks[] = "EffectSparks";                // power merge landings
inline constexpr char BoxBreak[] = "BoxBreak";                        // a box or bubble opens
inline constexpr char SlimeClean[] = "SlimeClean";                    // slime washed off a tile
inline constexpr char StarSparkleEffect[] = "StarSparkleEffect";      // items tweened to a go button
inline constexpr char TipJarSparkleEffect[] = "TipJarSparkleEffect";  // a full tip jar
inline constexpr char SocialSparkleEffect[] = "SocialSparkleEffect";  // social gifts
inline constexpr char SunshineTileEffect[] = "SunshineTileEffect";    // sunshine tiles
inline constexpr char SunShines[] = "Sun_Shines_02";                  // interaction points
inline constexpr char GodRay[] = "God_ray_01";                        // item caches, foraged tiles
inline constexpr char BuffShine[] = "BuffShine";                      // buffed tiles
// Interface scene (canvas graphics).
inline constexpr char ShrineClear[] = "ShrineClear";      // an item appears or clears
inline constexpr char EffectExplode[] = "EffectExplode";  // reward landings, explosions
inline constexpr char TextParticle[] = "TextParticle";    // floating texts ("Lucky!", "+25")
inline constexpr char CoinSpray[] = "CoinSpray";          // coin bursts (template "EffectCoinSpray")
inline constexpr char SmallSparkle[] = "SmallSparkle";    // merges, merge hints

// Every MergeTileEffect pool, in the order they are bound.
inline constexpr EffectPoolEntry MergeTileEffects[] = {
    {CleanupParticle, "CleanupParticle", 2, EffectScene::Game},
    {SingleCoin, "SingleCoin", 5, EffectScene::Game},
    {EffectLaser, "EffectLaser", 5, EffectScene::Game},
    {EffectSparks, "EffectSparks", 1, EffectScene::Game},
    {BoxBreak, "BoxBreak", 8, EffectScene::Game},
    {SlimeClean, "SlimeClean", 2, EffectScene::Game},
    {StarSparkleEffect, "StarSparkleEffect", 2, EffectScene::Game},
    {TipJarSparkleEffect, "TipJarSparkleEffect", 5, EffectScene::Game},
    {SocialSparkleEffect, "SocialSparkleEffect", 5, EffectScene::Game},
    {SunshineTileEffect, "SunshineTileEffect", 2, EffectScene::Game},
    {SunShines, "Sun_Shines_02", 2, EffectScene::Game},
    {GodRay, "God_ray_01", 10, EffectScene::Game},
    {BuffShine, "BuffShine", 5, EffectScene::Game},
    {ShrineClear, "ShrineClear", 5, EffectScene::Interface},
    {EffectExplode, "EffectExplode", 5, EffectScene::Interface},
    {TextParticle, "TextParticle", 2, EffectScene::Interface},
    {CoinSpray, "EffectCoinSpray", 1, EffectScene::Interface},
    {SmallSparkle, "SmallSparkle", 2, EffectScene::Interface},
};

// ---- Pools of their own type (bound by the effect's folder with the sizes here) ----
inline constexpr EffectPoolEntry ShineEffectSmallPool{"ShineEffectSmall", "ShineEffectSmall", 2, EffectScene::Game};
inline constexpr EffectPoolEntry SlimeParticlePool{"SlimeParticle", "SlimeParticle", 20, EffectScene::Game};
inline constexpr EffectPoolEntry UpgradeBurstPool{"UpgradeBurst", "UpgradeBurst", 2, EffectScene::Game};
inline constexpr EffectPoolEntry ParticleRevealIslandPool{"ParticleRevealIsland", "ParticleRevealIsland", 2,
                                                          EffectScene::Game};

// The entry of a MergeTileEffect pool id; null for an unknown one.
const EffectPoolEntry* Find(std::string_view id);
// The template's address: "Templates/Effects/<address>" or "Templates/Particles/<address>".
std::string TemplateAddress(const EffectPoolEntry& entry);
// Binds the MergeTileEffect pools of `scene` in `c` under their ids, each under "Particles". The
// items are made when first asked for: the initial size is the room kept for them.
void Bind(Di::Container& c, EffectScene scene);
// Binds the game scene's pools of ShineEffectSmall, UpgradeBurst and ParticleRevealIsland.
void BindOwnTypes(Di::Container& c);

// Spawns one effect and plays it at a world position (under the pool's "Particles" group, or
// under `parent` when given: it then follows the parent).
MergeTileEffect* PlayInWorld(MergeTileEffect::Pool& pool, Engine::Vec2 position, Engine::GameObject* parent = nullptr);
// Spawns one effect and plays it at a screen point on the "Particles" canvas.
MergeTileEffect* PlayOnCanvas(MergeTileEffect::Pool& pool, Engine::Vec2 screen);

}  // namespace EffectPools

}  // namespace Pebblefen::Rewards
