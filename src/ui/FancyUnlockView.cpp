/*
 * Plays unlock splashes on top of the framework's base view. One timeline is registered under the
 * name of its enum value, and SetupUnlock turns the value back into that name to ask the base for
 * the timeline. Closing cancels the view's animations, then returns it to its pool, or lets the
 * base destroy it when there is no pool left.
 */
#include "ui/FancyUnlockView.h"

#include "framework/ui/AnimationManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TimelinePlayer.h"

namespace Pebblefen::Ui {

// The returned name is the key that ties SetDirectors to SetupUnlock, so both must take it from
// here. A new type needs its own case and its own AddDirector call.
std::string ToString(FancyUnlockType type) {
    switch (type) {
        case FancyUnlockType::Default: return "Default";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then plays
    // the default timeline.
    return "Default";
}

void FancyUnlockView::Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                std::shared_ptr<Di::SignalBus> signals,
                                std::shared_ptr<Framework::Ui::AnimationManager> animationManager,
                                std::shared_ptr<Engine::Tweener> tweener) {
    // Named in full because this class's own Construct hides the base's.
    Framework::Ui::AbstractQueuedView::Construct(std::move(viewDisplayManager), std::move(signals));
    Constructor(std::move(animationManager), std::move(tweener));
}

void FancyUnlockView::SetDirectors() { AddDirector(ToString(FancyUnlockType::Default), defaultFancyUnlockAnim); }

Framework::Ui::PlayableDirectorController* FancyUnlockView::SetupUnlock(
    FancyUnlockType type, const std::string& title, const std::string& description, const std::string& sprite,
    Engine::Color background, Framework::Ui::PlayableDirectorController::Parameters parameters) {
    return Framework::Ui::AbstractFancyUnlockView::SetupUnlock(ToString(type), title, description, sprite, background,
                                                               std::move(parameters));
}

Framework::Ui::PlayableDirectorController* FancyUnlockView::SetupUnlock(
    const std::string& title, const std::string& description, const std::string& sprite, Engine::Color background,
    Framework::Ui::PlayableDirectorController::Parameters parameters) {
    return SetupUnlock(FancyUnlockType::Default, title, description, sprite, background, std::move(parameters));
}

void FancyUnlockView::Destroy() {
    // Comes before the return to the pool: the object lives on there, and an animation still
    // running would go on changing it under the next splash.
    if (auto* animations = Animations()) animations->Cancel(this);
    // An expired pool, or one never set, locks to null and leads to the base's Destroy below.
    if (auto pool = pool_.lock()) {
        pool->Despawn(*this);
        // Without this return the view would be destroyed while the pool still holds it.
        return;
    }
    Framework::Ui::AbstractFancyUnlockView::Destroy();
}

// The address of an inherited field has the base class's member type, so those fields are cast to
// members of this class. The last two are declared here and need no cast.
PF_INJECTABLE_COMPONENT(
    FancyUnlockView, "FancyUnlockView",
    .Field("txtTitle", static_cast<Engine::Ref<Engine::Text> FancyUnlockView::*>(&FancyUnlockView::txtTitle))
        .Field("txtDescription",
               static_cast<Engine::Ref<Engine::Text> FancyUnlockView::*>(&FancyUnlockView::txtDescription))
        .Field("pnlDescription",
               static_cast<Engine::Ref<Engine::GameObject> FancyUnlockView::*>(&FancyUnlockView::pnlDescription))
        .Field("imgSubject", static_cast<Engine::Ref<Engine::Image> FancyUnlockView::*>(&FancyUnlockView::imgSubject))
        .Field("btnClose", static_cast<Engine::Ref<Engine::Button> FancyUnlockView::*>(&FancyUnlockView::btnClose))
        .Field("rootCanvasGroup",
               static_cast<Engine::Ref<Engine::CanvasGroup> FancyUnlockView::*>(&FancyUnlockView::rootCanvasGroup))
        .Field("imgBackground",
               static_cast<Engine::Ref<Engine::Image> FancyUnlockView::*>(&FancyUnlockView::imgBackground))
        .Field("descBackgroundColor",
               static_cast<Engine::Color FancyUnlockView::*>(&FancyUnlockView::descBackgroundColor))
        .Field("defaultFancyUnlockAnim", &FancyUnlockView::defaultFancyUnlockAnim)
        .Field("SplashBackgroundColor", &FancyUnlockView::SplashBackgroundColor));

}  // namespace Pebblefen::Ui
