/*
 * Makes one pointing hand for a view and then moves, taps and hides it on request. Spawn has to
 * come first: the other calls do nothing while no live hand exists. The hand is held weakly, so
 * one destroyed with its parent counts as absent and can be spawned again.
 */
#include "tutorial/pointers/TutorialHandSpawner.h"

#include "framework/ui/ViewInstantiator.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/WorldTransform.h"
#include "tutorial/pointers/TutorialHand.h"
#include "tutorial/pointers/TutorialPointers.h"

namespace Pebblefen::Tutorial {

PF_INJECTABLE_COMPONENT(TutorialHandSpawner, "TutorialHandSpawner",
                        .Field("TargetParent", &TutorialHandSpawner::TargetParent));

void TutorialHandSpawner::Construct(Di::Optional<Framework::Ui::ViewInstantiator> instantiator) {
    instantiator_ = instantiator.Shared();
}

Engine::GameObject* TutorialHandSpawner::Pointer() const {
    auto p = pointer_.lock();
    return p && !p->IsDestroyed() ? p.get() : nullptr;
}

void TutorialHandSpawner::Spawn(float scale) {
    Engine::GameObject* parent = TargetParent.Get() ? TargetParent.Get() : Owner();
    // A second Spawn while the hand lives changes nothing, not even its scale.
    if (!parent || Pointer()) return;
    Engine::GameObject* made = nullptr;
    if (instantiator_) {
        made = &instantiator_->Instantiate(TutorialHand::Template, *parent, false);
    } else if (auto* scene = parent->GetScene()) {
        made = &scene->GetRuntime().Scenes().Instantiate(TutorialHand::Template, parent);
    }
    // Nothing is made when there is no instantiator and the parent belongs to no scene.
    if (!made) return;
    made->layer = parent->layer;
    made->GetTransform().localScale = {scale, scale};
    if (auto* canvas = made->GetComponent<Engine::Canvas>()) {
        canvas->sortingLayerName = "Top";
        canvas->overrideSorting = true;
    }
    pointer_ = made->Shared();
}

void TutorialHandSpawner::Show(Engine::Vec2 worldPosition) {
    auto* hand = Pointer();
    if (!hand) return;
    auto* camera = hand->GetScene() ? Engine::Camera::Main(hand->GetScene()->GetRuntime().Scenes()) : nullptr;
    // A hand under a canvas is placed in screen space, so the world point goes through the main
    // camera first. Without a root canvas or a camera, the world position is set directly.
    if (Engine::RootCanvasOf(*hand) && camera)
        PlaceOnCanvas(*hand, camera->WorldToScreen(worldPosition));
    else
        Engine::SetWorldPosition(*hand, worldPosition);
    // The tap comes after the placing, since it activates the hand, which would otherwise be
    // switched on at its former place.
    Tap(*hand);
}

void TutorialHandSpawner::ShowAtScreenPoint(Engine::Vec2 screen) {
    auto* hand = Pointer();
    if (!hand) return;
    PlaceOnCanvas(*hand, screen);
    Tap(*hand);
}

void TutorialHandSpawner::Tap(Engine::GameObject& hand) {
    hand.SetActive(true);
    if (auto* view = hand.GetComponent<TutorialHand>()) view->PlayBundleTapAnimation();
}

void TutorialHandSpawner::Hide() {
    auto* hand = Pointer();
    if (!hand) return;
    hand->SetActive(false);
    // Cancelling also puts the picture back at rest, so the hand is not left half pressed.
    if (auto* view = hand->GetComponent<TutorialHand>()) view->CancelAnimation();
}

}  // namespace Pebblefen::Tutorial
