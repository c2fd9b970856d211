/*
 * Shows or hides a world button and turns its taps into events. Awake subscribes to task and
 * research completions and to the button; from then on a completion runs through CheckActivation
 * and IsActivated to Show, which switches the canvas object. Update drives the periodic show and
 * the sparkle's replays from the fixed time. The canvas object's active flag and the group's alpha
 * together decide IsVisible, which gates taps. The saved records are only read here.
 */
#include "world/objects/InteractionPoint.h"

#include <algorithm>

#include "data/BuildingId.h"
#include "data/records/CraftingState.h"
#include "data/records/ResearchState.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarker.h"
#include "world/research/ResearchProgress.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(InteractionPoint, "InteractionPoint",
                        .Field("Id", &InteractionPoint::Id)
                            .Field("Canvas", &InteractionPoint::Canvas)
                            .Field("ActivationId", &InteractionPoint::ActivationId)
                            .Field("Button", &InteractionPoint::Button)
                            .Field("Group", &InteractionPoint::Group)
                            .Field("ProximityVisible", &InteractionPoint::ProximityVisible)
                            .Field("RequireActivation", &InteractionPoint::RequireActivation)
                            .Field("ShinyEffect", &InteractionPoint::ShinyEffect)
                            .Field("EnergyCost", &InteractionPoint::EnergyCost)
                            .Field("EnergyCostText", &InteractionPoint::EnergyCostText));

// The pool comes wrapped with its id, so the optional is tested before it is unwrapped; without it
// PlaySparkle does nothing.
void InteractionPoint::Construct(std::shared_ptr<Di::SignalBus> signals,
                                 std::shared_ptr<Record<Data::TaskState>> taskState,
                                 std::shared_ptr<Record<Data::ResearchState>> researchState,
                                 std::shared_ptr<Record<Data::CraftingState>> craftingState,
                                 Di::Optional<Di::WithId<SparklePool, "SmallSparkle">> shineEffectPool,
                                 Di::Optional<Engine::Tweener> tweener) {
    s_.signals = std::move(signals);
    s_.taskState = std::move(taskState);
    s_.researchState = std::move(researchState);
    s_.craftingState = std::move(craftingState);
    if (shineEffectPool) s_.shineEffectPool = shineEffectPool->Shared();
    s_.tweener = tweener.Shared();
}

// The records are asked in turn and the first match wins. The task record is read unchecked and
// must be set, while a null research or crafting record only skips its own part.
bool InteractionPoint::IsActivated() const {
    const auto& activated = s_.taskState->Data().ActivatedTasks;
    if (std::find(activated.begin(), activated.end(), ActivationId) != activated.end()) return true;
    if (s_.researchState && s_.researchState->Data().IsResearched(ActivationId)) return true;
    // A research tome's id: activated once the player has received it.
    if (s_.researchState && s_.researchState->Data().HasTome(ActivationId)) return true;
    // A building's id: activated once the building has a level. A text that names no building,
    // or a building without a saved state, does not activate.
    Data::BuildingId building = Data::BuildingId::None;
    if (!s_.craftingState || !Data::TryParse(ActivationId, building)) return false;
    const auto& states = s_.craftingState->Data().CraftBuildingState;
    auto it = states.find(building);
    // An entry at level 0 does not activate (0 > 0 fails); level 1 does.
    return it != states.end() && it->second.Level > 0;
}

void InteractionPoint::Awake() {
    awake_ = true;
    subscriptions_.push_back(s_.signals->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(
        [this](const Tasks::TaskMarker::TaskCompletedSignal&) { CheckActivation(); }));
    subscriptions_.push_back(s_.signals->Subscribe<ResearchProgress::ResearchCompleteSignal>(
        [this](const ResearchProgress::ResearchCompleteSignal&) { CheckActivation(); }));
    if (auto* button = Button.Get()) clickListener_ = button->onClick.AddListener([this] { Click(); });

    // Hides without raising OnActivated. The subscriptions above must already exist by this
    // return, or no later completion could open the point.
    if (RequireActivation && !IsActivated()) {
        Show(false);
        return;
    }
    if (RequireActivation) {
        // Only a task's activation announces itself at load; a point opened by research or a
        // building stays as the scene has it until the next completion.
        const auto& activated = s_.taskState->Data().ActivatedTasks;
        if (std::find(activated.begin(), activated.end(), ActivationId) != activated.end()) {
            OnActivated.Invoke();
            Show(true);
        }
    }
    ProximityVisible = false;
    lastVisibilityCheck_ = 0;
}

void InteractionPoint::Update() {
    if (!GetScene()) return;
    CheckVisibility(GetRuntime().GetTime().fixedTime);
}

// The show needs more than a second since the last one: from 0, a check at 1.0 does nothing and
// one at 1.02 shows the canvas. Its time is stamped only when it really shows. The sparkle runs on
// its own clock: played at 10, it replays at the first check from 11.2 on.
void InteractionPoint::CheckVisibility(double now) {
    if (now - lastVisibilityCheck_ > 1.0 && ProximityVisible && Canvas.Get()) {
        Show(true);
        lastVisibilityCheck_ = now;
    }
    if (shiny_ && now - lastSparkle_ >= SparkleInterval) {
        lastSparkle_ = now;
        PlaySparkle();
    }
}

// The signal handlers, the click listener and the fade's completion all capture this object, so
// each is detached here; left behind, they could call into a destroyed point. The sparkle is
// handed back last.
void InteractionPoint::OnDestroy() {
    subscriptions_.clear();
    if (auto* button = Button.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
    if (s_.tweener && fade_.IsValid()) s_.tweener->Kill(fade_);
    SetShinyEffect(false);
}

Engine::Vec2 InteractionPoint::FocusPosition() const {
    if (auto* owner = Owner()) return Engine::WorldPositionOf(*owner);
    return {};
}

void InteractionPoint::CheckActivation() {
    if (!RequireActivation) return;
    if (!IsActivated()) {
        Show(false);
        return;
    }
    // Tested before Show(true), which would make it true: OnActivated runs when a hidden point
    // opens, not again for one already on screen.
    if (!IsShown()) OnActivated.Invoke();
    Show(true);
}

// The focus signal goes out even when the point is not visible. Visibility is read after it, so a
// handler that hides the point during the signal also stops OnInteract.
void InteractionPoint::Click() {
    s_.signals->Fire(Tasks::TaskFocusMode::FocusTaskSignal{.Focus = false, .ActiveTask = nullptr});
    if (IsVisible()) OnInteract.Invoke();
}

// A cost of 0 hides the badge even with visible true; 5 with visible true shows "5". When hidden,
// the text keeps its last number.
void InteractionPoint::SetEnergyCost(int cost, bool visible) {
    const bool shown = visible && cost > 0;
    if (auto* badge = EnergyCost.Get()) badge->SetActive(shown);
    if (shown)
        if (auto* text = EnergyCostText.Get()) text->text = std::to_string(cost);
}

void InteractionPoint::SetShinyEffect(bool enabled) {
    // Repeated calls with the same value are ignored, so a caller may set this every frame without
    // restarting the sparkle.
    if (enabled == shiny_) return;
    shiny_ = enabled;
    if (enabled) {
        // No clock is at hand here, so a time far in the past makes the next CheckVisibility find
        // the interval over and stamp the real time.
        lastSparkle_ = -1e9;
        PlaySparkle();
        return;
    }
    if (shineEffect_) {
        if (shineEffect_->IsPlaying()) shineEffect_->Stop();  // goes back to its pool
        shineEffect_.reset();
    }
}

void InteractionPoint::PlaySparkle() {
    if (!s_.shineEffectPool) return;
    // The running sparkle is stopped before the next is taken, so the point never holds two and
    // the pool has the old one back first.
    if (shineEffect_ && shineEffect_->IsPlaying()) shineEffect_->Stop();
    shineEffect_ = s_.shineEffectPool->Spawn();
    // The pooled sparkle plays over ShinyEffect from its own home, so an island unloading
    // destroys no object of the pool.
    if (auto* object = shineEffect_->Owner()) {
        Engine::GameObject* at = ShinyEffect.Get() ? ShinyEffect.Get() : Owner();
        // Parent first, then position: the world position has to be set under the parent the
        // object will keep. Without a ShinyEffect object the point's own object gives the place.
        object->SetParent(shineEffect_->Home());
        if (at) Engine::SetWorldPosition(*object, Engine::WorldPositionOf(*at));
    }
    shineEffect_->Play(*s_.shineEffectPool);
}

bool InteractionPoint::IsShown() const {
    auto* canvas = Canvas.Get();
    return canvas && canvas->ActiveSelf();
}

// Without a group the active canvas is enough. Any alpha above 0 counts, so a point at 0.2 during
// a fade still takes taps.
bool InteractionPoint::IsVisible() const {
    if (!IsShown()) return false;
    auto* group = Group.Get();
    return !group || group->alpha > 0;
}

void InteractionPoint::Show(bool shown) {
    if (auto* canvas = Canvas.Get()) canvas->SetActive(shown);
}

std::uint64_t InteractionPoint::AddOnBecameVisible(Callback callback) {
    return becameVisible_.AddListener(std::move(callback));
}
void InteractionPoint::RemoveOnBecameVisible(std::uint64_t id) { becameVisible_.RemoveListener(id); }
std::uint64_t InteractionPoint::AddOnBecameInvisible(Callback callback) {
    return becameInvisible_.AddListener(std::move(callback));
}
void InteractionPoint::RemoveOnBecameInvisible(std::uint64_t id) { becameInvisible_.RemoveListener(id); }

// The canvas goes on before the fade, since a fade under an inactive object would not be seen.
void InteractionPoint::OnAvatarEnter() {
    if (!ProximityVisible) return;
    Show(true);
    FadeTo(1, {});
    becameVisible_.Invoke();
}

// The canvas goes off only when the fade is done, but the listeners hear of it at once, while a
// tweened fade is still running.
void InteractionPoint::OnAvatarExit() {
    if (!ProximityVisible) return;
    FadeTo(0, [this] { Show(false); });
    becameInvisible_.Invoke();
}

// Without a group or a tweener, the end value is set and done runs before this returns. Otherwise
// a running fade is killed first, so that two tweens never write the same alpha. The new one
// starts from the current alpha: interrupted at 0.4, a fade-in goes from 0.4 to 1 in half a
// second.
void InteractionPoint::FadeTo(float alpha, std::function<void()> done) {
    auto* group = Group.Get();
    if (!group || !s_.tweener) {
        if (group) group->alpha = alpha;
        if (done) done();
        return;
    }
    if (fade_.IsValid()) s_.tweener->Kill(fade_);
    // The tween holds a copy of the reference and looks the group up at each step, so a group that
    // is gone is skipped.
    Engine::Ref<Engine::CanvasGroup> target = Group;
    fade_ = s_.tweener->To([target] { return target.Get() ? target.Get()->alpha : 0.0f; },
                           [target](float a) {
                               if (auto* g = target.Get()) g->alpha = a;
                           },
                           alpha, 0.5);
    if (done) fade_.OnComplete(std::move(done));
}

}  // namespace Pebblefen::World
