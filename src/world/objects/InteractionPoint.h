#pragma once
// A world button on the island: a tap target over a forage spot, the travel point or a building,
// on a world canvas with an energy-cost badge and a sparkle. A point that requires activation
// stays hidden until its ActivationId is activated: a task id in the task record's activated
// tasks, a researched item, a research tome received, or a crafting building's id whose saved
// level is above 0. It is
// checked again on every task and research completion, so a point opened by research shows at
// the next completion (not at load).
//
//   - {type: InteractionPoint, Id: 6f1c…, Canvas: Objects/LibraryHerbs/Button,
//      Button: Objects/LibraryHerbs/Button/Pin, RequireActivation: true, ActivationId: 00_Item1}
//
// A tap clears the task focus (the focus mode keeps a focus on another target), then, while the
// point is visible, runs OnInteract: the reaction a WorldButtonAction beside it adds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvent.h"
#include "rewards/MergeTileEffect.h"
#include "tasks/IFocusTarget.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Data {
class CraftingState;
class ResearchState;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class InteractionPoint final : public Engine::Component, public Tasks::IFocusTarget {
public:
    template <class T>
    using Record = Framework::Data::ISaveManager<T>;
    using SparklePool = Rewards::MergeTileEffect::Pool;
    // The pooled sparkle the points play.
    static constexpr const char* SparkleId = "SmallSparkle";
    // How often a shown sparkle plays again, in seconds of game time.
    static constexpr double SparkleInterval = 1.2;

    struct Services {
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Record<Data::TaskState>> taskState;
        std::shared_ptr<Record<Data::ResearchState>> researchState;
        std::shared_ptr<Record<Data::CraftingState>> craftingState;
        std::shared_ptr<SparklePool> shineEffectPool;  // optional
        std::shared_ptr<Engine::Tweener> tweener;      // optional: fades are instant without
    };

    // ---- Scene values ----
    std::string Id;
    Engine::Ref<Engine::GameObject> Canvas;
    std::string ActivationId;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::CanvasGroup> Group;
    bool ProximityVisible = false;
    bool RequireActivation = false;
    Engine::Ref<Engine::GameObject> ShinyEffect;
    Engine::Ref<Engine::GameObject> EnergyCost;
    Engine::Ref<Engine::Text> EnergyCostText;

    // What a tap does (a WorldButtonAction adds it), and the activation's reaction.
    Engine::UiEvent<> OnInteract;
    Engine::UiEvent<> OnActivated;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Record<Data::TaskState>> taskState,
                   std::shared_ptr<Record<Data::ResearchState>> researchState,
                   std::shared_ptr<Record<Data::CraftingState>> craftingState,
                   Di::Optional<Di::WithId<SparklePool, "SmallSparkle">> shineEffectPool,
                   Di::Optional<Engine::Tweener> tweener);
    // Tests hand the services in directly.
    void Setup(Services services) { s_ = std::move(services); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The focus target's face: where the point is, and its id.
    Engine::Vec2 FocusPosition() const override;
    const std::string& Identifier() const override { return Id; }
    // The sparkle is switched by SetShinyEffect.
    void ActivateShine(bool) {}

    // Whether a record activates the point now.
    bool IsActivated() const;
    // The badge shows `cost` exactly when `visible` and cost > 0.
    void SetEnergyCost(int cost, bool visible);
    // On: a sparkle from the pool under ShinyEffect, playing again while on; off: back to the pool.
    void SetShinyEffect(bool enabled);
    bool IsShiny() const { return shiny_; }
    // The canvas group's alpha is above 0 (and the canvas is on).
    bool IsVisible() const;
    bool IsWithinProximity() const { return true; }
    bool IsShown() const;

    using Callback = std::function<void()>;
    std::uint64_t AddOnBecameVisible(Callback callback);
    void RemoveOnBecameVisible(std::uint64_t id);
    std::uint64_t AddOnBecameInvisible(Callback callback);
    void RemoveOnBecameInvisible(std::uint64_t id);

    // The avatar entering and leaving the point's trigger area (only while ProximityVisible).
    void OnAvatarEnter();
    void OnAvatarExit();

    // On every task and research completion.
    void CheckActivation();
    void Click();
    // The periodic show at `now` (fixed-step game time), and the sparkle's next play.
    void CheckVisibility(double now);

private:
    void Show(bool shown);
    void PlaySparkle();
    void FadeTo(float alpha, std::function<void()> done);

    Services s_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t clickListener_ = 0;
    bool awake_ = false;
    double lastVisibilityCheck_ = 0;
    bool shiny_ = false;
    std::shared_ptr<Rewards::MergeTileEffect> shineEffect_;
    double lastSparkle_ = -1e9;
    Engine::Tween fade_;
    Engine::UiEvent<> becameVisible_, becameInvisible_;
};

}  // namespace Pebblefen::World
