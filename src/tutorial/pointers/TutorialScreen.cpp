/*
 * Closes the panel on a press read from the controls or on a pointer click, whichever comes first;
 * both end in DeactivateAndDestroy.
 */
#include "tutorial/pointers/TutorialScreen.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/InputActions.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"

namespace Pebblefen::Tutorial {

PF_INJECTABLE_COMPONENT(TutorialScreen, "TutorialScreen");

void TutorialScreen::Construct(Di::Optional<World::InputManager> inputManager) {
    inputManager_ = inputManager.Shared();
}

void TutorialScreen::Update() {
    auto* controls = inputManager_ ? inputManager_->GetControls() : nullptr;
    // Without an input manager or its controls, closing by touch is left to OnPointerClick.
    if (!controls) return;
    auto& touch = controls->Player().Touch();
    if (!touch.WasPressedThisFrame()) return;
    touch.ConsumePress();
    DeactivateAndDestroy();
}

void TutorialScreen::OnPointerClick(Engine::PointerEventData&) { DeactivateAndDestroy(); }

void TutorialScreen::DeactivateAndDestroy() {
    // One touch may arrive as both a press and a click. The flag is set before deactivating, so a
    // call made during that also returns here.
    if (isDestroyed_) return;
    isDestroyed_ = true;
    auto* owner = Owner();
    if (!owner) return;
    owner->SetActive(false);
    if (auto* scene = owner->GetScene()) scene->GetRuntime().Destroy(*owner);
}

}  // namespace Pebblefen::Tutorial
