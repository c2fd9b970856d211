#pragma once
// The effects behind every flying reward: where a reward flies to on the heads-up display, the
// flight itself with its landing burst, the floating text that rises and fades over a spot, and
// the coin spray. Positions are screen points (ScreenPoints.h); what flies is an object on a
// canvas, and the effects are drawn on the "Particles" canvas above the popups. Landings sound
// through the sound registry when there is one.
//
//   vfx.AnimateParticle(*item, true, false, vfx.GetRewardDestination(reward), 1, [] { Land(); });
#include <functional>
#include <memory>
#include <string>

#include "data/CurrencyType.h"
#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "rewards/EffectPools.h"
#include "rewards/MergeTileEffect.h"
#include "ui/ITextEffects.h"

namespace Engine {
class GameObject;
class Runtime;
class Tweener;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Ui {
class AudioClips;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Data {
struct CurrencyData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IRewardTargets;

class RewardVfx final : public Ui::ITextEffects {
public:
    using Interfaces = Di::Interfaces<Ui::ITextEffects>;
    static constexpr const char* ExplodeEffect = EffectPools::EffectExplode;
    static constexpr const char* TextEffect = EffectPools::TextParticle;
    static constexpr const char* CoinSprayEffect = EffectPools::CoinSpray;
    // The cameras show 19.2 world units from the bottom of the screen to the top.
    static constexpr float ScreenHeightInUnits = 19.2f;

    using Deps =
        Di::Deps<Di::Optional<IRewardTargets>, Data::CurrencyData, Engine::Tweener, Engine::Runtime,
                 Di::WithId<MergeTileEffect::Pool, "EffectExplode">, Di::WithId<MergeTileEffect::Pool, "TextParticle">,
                 Di::WithId<MergeTileEffect::Pool, "CoinSpray">, Engine::UiSystem, Di::Optional<Ui::AudioClips>>;
    RewardVfx(Di::Optional<IRewardTargets> targets, std::shared_ptr<Data::CurrencyData> currencies,
              std::shared_ptr<Engine::Tweener> tweener, std::shared_ptr<Engine::Runtime> runtime,
              std::shared_ptr<MergeTileEffect::Pool> explode, std::shared_ptr<MergeTileEffect::Pool> text,
              std::shared_ptr<MergeTileEffect::Pool> coinSpray, std::shared_ptr<Engine::UiSystem> ui = {},
              Di::Optional<Ui::AudioClips> clips = {});

    // Currencies fly to their counter on the balance bar (the event points of the pass, duels,
    // cosmetic and thrift events to the inventory button), cosmetics to the level badge,
    // collection shards to the collections button, everything else (items, card packs,
    // decorations, experience, gold and energy rewards) to the inventory button. Without a HUD:
    // the top of the screen's middle.
    Engine::Vec2 GetRewardDestination(const Data::RewardData& reward) const;
    // Flies a canvas object to `target` over `duration` seconds (ease in and out); on arrival a
    // burst plays where it is (with `explodeOnArrival`), the currency spin (with `soundOnArrival`)
    // and the collect pop sound, then `onComplete` runs, once. An object
    // destroyed on the way never arrives; the flight's tween tells (killed, not completed).
    Engine::Tween AnimateParticle(Engine::GameObject& item, bool explodeOnArrival, bool soundOnArrival,
                                  Engine::Vec2 target, float duration, std::function<void()> onComplete);
    // One effect from a pool, where the pool keeps it / at a screen point / on an anchor (parented
    // to it with `parented`).
    MergeTileEffect* PlayEffect(MergeTileEffect::Pool& pool);
    MergeTileEffect* PlayEffect(MergeTileEffect::Pool& pool, Engine::Vec2 at);
    MergeTileEffect* PlayEffect(Engine::GameObject& anchor, MergeTileEffect::Pool& pool, bool parented);
    MergeTileEffect* PlayExplosion(Engine::Vec2 at);
    // A text rising `distance` world units from `position` over `duration` while it fades out and
    // scales from `startScale` to `endScale`, after `delay` seconds; then it goes back to its pool.
    void SpawnTextEffect(const std::string& text, Engine::Vec2 position, float delay, float startScale, float endScale,
                         float duration, float distance) override;
    // A coin spray of the currency's icon.
    void SpawnCurrencyParticles(int count, Engine::Vec2 position, Data::CurrencyType currency);
    // A coin spray of `count` pictures (the template's coin when `sprite` is empty); 0 shows none.
    MergeTileEffect* PlayCoinBurst(Engine::Vec2 position, int count, const std::string& sprite);

    // Screen pixels per world unit.
    float UnitPixels() const;
    Engine::Vec2 ScreenSize() const;

private:
    void PlaceEffect(MergeTileEffect& effect, Engine::Vec2 at);
    void ShowText(const std::string& text, Engine::Vec2 position, float startScale, float endScale, float duration,
                  float distance);

    Di::Optional<IRewardTargets> targets_;
    std::shared_ptr<Data::CurrencyData> currencies_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<MergeTileEffect::Pool> explode_, text_, coinSpray_;
    std::shared_ptr<Engine::UiSystem> ui_;
    Di::Optional<Ui::AudioClips> clips_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Rewards
