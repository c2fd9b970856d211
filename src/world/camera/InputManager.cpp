/*
 * Owns the game's Controls: it builds and enables them, feeds them the device state each frame in
 * the input phase, and switches them off while the application lacks focus. Initialize sets this
 * up and Dispose undoes it, called by the quit callback, the destructor or an owner.
 */
#include "world/camera/InputManager.h"

#include "framework/core/IApplicationLifecycle.h"
#include "platform/base/Log.h"
#include "platform/ui/UiSystem.h"
#include "world/camera/Controls.h"

namespace Pebblefen::World {

InputManager::InputManager(std::shared_ptr<Framework::Core::IApplicationLifecycle> applicationLifecycle,
                           std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::Runtime> runtime)
    : applicationLifecycle_(std::move(applicationLifecycle)), ui_(std::move(ui)), runtime_(std::move(runtime)) {}

InputManager::~InputManager() { Dispose(); }

void InputManager::Initialize() {
    controls_ = std::make_unique<Controls>();
    controls_->Enable();
    // The hook and both callbacks capture this, so Dispose has to remove them before the object is
    // gone.
    readHook_ = runtime_->AddFrameHook(
        Engine::FramePhase::Input,
        [this] {
            if (controls_) controls_->asset->Update(ui_->Devices());
        },
        kInputOrder);
    focusId_ = applicationLifecycle_->AddOnApplicationDidFocus([this](bool hasFocus) { OnFocus(hasFocus); });
    quitId_ = applicationLifecycle_->AddOnApplicationDidQuit([this] { OnQuit(); });
}

void InputManager::Dispose() {
    // Disable comes first because it goes through the asset that Controls::Dispose resets.
    if (controls_) {
        controls_->Disable();
        controls_->Dispose();
        controls_.reset();
    }
    readHook_.Reset();
    // Once only: a second disposal (the destructor's) only forgets.
    if (applicationLifecycle_ && focusId_) applicationLifecycle_->RemoveOnApplicationDidFocus(focusId_);
    if (applicationLifecycle_ && quitId_) applicationLifecycle_->RemoveOnApplicationDidQuit(quitId_);
    focusId_ = quitId_ = 0;
}

void InputManager::OnFocus(bool hasFocus) {
    // After disposal controls_ is null, and a late focus change must not touch it.
    if (isQuitting_ || !controls_) return;
    if (hasFocus) {
        Engine::Log::Info("Enabling input system");
        controls_->Enable();
    } else {
        Engine::Log::Info("Disabling input system");
        controls_->Disable();
    }
}

void InputManager::OnQuit() {
    isQuitting_ = true;
    Dispose();
}

}  // namespace Pebblefen::World
