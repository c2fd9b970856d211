/*
 * Switches the player's input and the offer popups off and on, and remembers in two flags what is
 * off. Release reads those flags and goes back through the same two setters, which clear them, so
 * a second Release in a row changes nothing.
 */
#include "tutorial/actions/TutorialHolds.h"

#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "tutorial/engine/TutorialSignals.h"
#include "world/camera/CameraControl.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"

namespace Pebblefen::Tutorial {

TutorialHolds::TutorialHolds(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                             Di::Optional<World::InputManager> input)
    : signals_(std::move(signals)), runtime_(std::move(runtime)), input_(std::move(input)) {}

void TutorialHolds::SetUIInputEnabled(bool isEnabled) {
    Engine::Log::Info(std::string("TutorialAction UIInput ") + (isEnabled ? "True" : "False"));
    inputDisabled_ = !isEnabled;
    // The objects are looked up on each call and not kept, so the switch reaches those present
    // now.
    auto& scenes = runtime_->Scenes();
    for (auto* events : scenes.FindObjectsOfType<Engine::EventSystem>(true)) events->SetEnabled(isEnabled);
    for (auto* camera : scenes.FindObjectsOfType<World::CameraControl>(true)) camera->IsLocked = !isEnabled;
    // The input manager is optional: without it, or without controls, only the event systems and
    // cameras are switched.
    if (auto* controls = input_ ? input_->GetControls() : nullptr) {
        if (isEnabled)
            controls->Player().Enable();
        else
            controls->Player().Disable();
    }
}

void TutorialHolds::BlockOffers(bool isBlocked) {
    // Set before the signal goes out, so a listener that asks AreOffersBlocked gets the new value.
    offersBlocked_ = isBlocked;
    signals_->Fire(TutorialOfferHoldSignal{isBlocked});
}

void TutorialHolds::Release() {
    // Only what a tutorial switched off: a land switch may hold the event systems meanwhile.
    if (inputDisabled_) SetUIInputEnabled(true);
    if (offersBlocked_) BlockOffers(false);
}

}  // namespace Pebblefen::Tutorial
