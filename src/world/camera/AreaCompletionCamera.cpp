/*
 * Switches a virtual camera's zoom to the capture value while a multi-reward showing runs and puts
 * the earlier zoom back when it finishes. The two signals drive a capture and restore pair joined
 * by captured_, which tells whether savedZoom_ holds a zoom to return to. The camera component is
 * looked up on the owner at each use, and without it these steps do nothing.
 */
#include "world/camera/AreaCompletionCamera.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/VirtualCamera.h"
#include "rewards/MultiRewardView.h"
#include "world/camera/CameraControl.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(AreaCompletionCamera, "AreaCompletionCamera");

void AreaCompletionCamera::Construct(std::shared_ptr<Di::SignalBus> signals) {
    signals_ = std::move(signals);
    // Drops the subscriptions of an earlier call before adding new ones.
    subscriptions_.clear();
    subscriptions_.push_back(
        signals_->Subscribe<Rewards::MultiRewardView::StartedSignal>([this] { CaptureZoom(); }, *this));
    subscriptions_.push_back(
        signals_->Subscribe<Rewards::MultiRewardView::FinishedSignal>([this] { RestoreZoom(); }, *this));
}

void AreaCompletionCamera::SetTarget(Engine::GameObject& target) {
    if (auto* vc = Owner() ? Owner()->GetComponent<Engine::VirtualCamera>() : nullptr) vc->Follow(&target);
}

void AreaCompletionCamera::SetCelebrating(bool active) {
    if (auto* owner = Owner()) owner->SetActive(active);
}

void AreaCompletionCamera::CaptureZoom() {
    auto* vc = Owner() ? Owner()->GetComponent<Engine::VirtualCamera>() : nullptr;
    // A second start before the finish is ignored; otherwise the capture zoom would be saved over
    // the real one. From a zoom of 8, two starts and one finish still return to 8.
    if (!vc || captured_) return;
    captured_ = true;
    savedZoom_ = vc->orthographicSize;
    vc->orthographicSize = CameraControl::kCaptureZoom;
}

void AreaCompletionCamera::RestoreZoom() {
    auto* vc = Owner() ? Owner()->GetComponent<Engine::VirtualCamera>() : nullptr;
    // A finish with no capture before it must not write savedZoom_, which then holds no zoom taken
    // from the camera.
    if (!vc || !captured_) return;
    captured_ = false;
    vc->orthographicSize = savedZoom_;
}

bool AreaCompletionCamera::IsCameraActive() const {
    const auto* owner = Owner();
    // Asks for the hierarchy's state, so an inactive parent also counts as inactive, even after
    // SetCelebrating(true).
    return owner && owner->ActiveInHierarchy();
}

}  // namespace Pebblefen::World
