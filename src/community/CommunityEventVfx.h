#pragma once
// How an event reward is shown before it is paid: the reward's item over the board grows and
// flies to a presentation point, bursts there (a currency also sprays 25 coins of its kind and
// rises a "+N" text), waits a moment and then flies on to where the reward lands on the HUD (the
// currency's counter, or the reward's button), turning its trail toward it. Only when it arrives
// does OnComplete run, which pays the reward. Several presentations may fly at once; each lives
// in its own tweens and cannot be cancelled.
//
//   signals.Fire(CommunityEventVfx::PresentRewardSignal{reward, item, gridTop, [] { Land(); }});
#include <functional>
#include <memory>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/MergeTileEffect.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Rewards {
class IRewardTargets;
class RewardVfx;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class ITextEffects;
}

namespace Pebblefen::Community {

class CommunityEventVfx final {
public:
    struct PresentRewardSignal {
        Data::RewardData Reward;
        // The flying item, already spawned at the reward's start (screen points); its effects
        // attach to it.
        Engine::Ref<Engine::GameObject> Item;
        Engine::Vec2 PresentationPosition;
        // Runs once the item has arrived: the sender pays the reward and takes the item back.
        std::function<void()> OnComplete;
        // Set by the presenter when it takes the reward; a sender whose signal nobody took pays at
        // once.
        std::shared_ptr<bool> Taken;
    };

    static constexpr double GrowSeconds = 1.0;
    static constexpr double ShowSeconds = 1.5;
    static constexpr double FlySeconds = 0.75;
    static constexpr int CurrencyParticles = 25;
    static constexpr const char* CanvasSpriteLayer = "CanvasSprite";

    using Pool = Rewards::MergeTileEffect::Pool;
    using Deps =
        Di::Deps<Di::SignalBus, Engine::Tweener, Di::Optional<Rewards::RewardVfx>,
                 Di::Optional<Rewards::IRewardTargets>, Di::Optional<Ui::ITextEffects>,
                 Di::Optional<Di::WithId<Pool, "ShrineClear">>, Di::Optional<Di::WithId<Pool, "TipJarSparkleEffect">>,
                 Di::Optional<Di::WithId<Pool, "SmallSparkle">>>;
    CommunityEventVfx(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Tweener> tweener,
                      Di::Optional<Rewards::RewardVfx> rewardVfx = {},
                      Di::Optional<Rewards::IRewardTargets> targets = {}, Di::Optional<Ui::ITextEffects> text = {},
                      Di::Optional<Di::WithId<Pool, "ShrineClear">> shrineClear = {},
                      Di::Optional<Di::WithId<Pool, "TipJarSparkleEffect">> tipJarSparkle = {},
                      Di::Optional<Di::WithId<Pool, "SmallSparkle">> mergeSparkle = {});

    void Present(const PresentRewardSignal& signal);

    // ---- The rules ----
    // A card pack grows to twice its size, every other reward to three times.
    static float PresentationScale(const Data::RewardData& reward);
    // Counter-clockwise degrees that turn the screen's up toward `to` from `from` (screen points,
    // y growing down); 0 when the two are (nearly) the same point.
    static float PointingAngle(Engine::Vec2 from, Engine::Vec2 to);
    // Where the reward lands: the currency's counter for a currency, else the reward's button.
    Engine::Vec2 Destination(const Data::RewardData& reward) const;

private:
    void PlayOn(Engine::GameObject& item, const std::shared_ptr<Pool>& pool, float rotation = 0);
    void Burst(const PresentRewardSignal& signal);
    void FlyToDestination(const PresentRewardSignal& signal, Engine::Vec2 destination);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Optional<Rewards::RewardVfx> rewardVfx_;
    Di::Optional<Rewards::IRewardTargets> targets_;
    Di::Optional<Ui::ITextEffects> text_;
    std::shared_ptr<Pool> shrineClear_, tipJarSparkle_, mergeSparkle_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Di::Subscription presented_;
};

}  // namespace Pebblefen::Community
