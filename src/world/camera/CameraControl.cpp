/*
 * Turns finger and pen input into movement and zoom of the object that carries the virtual camera.
 * Each unlocked frame runs the drag, then the pinch, then the glide, and the drag leaves behind
 * the direction and momentum that the glide uses up. Drag and glide steps must pass the boundary
 * test, while MoveTo and ForcePosition write the position directly. Separately, bus signals take
 * and release a fixed capture zoom, with one saved size shared by the two holders.
 */
#include "world/camera/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/MergeArea.h"
#include "orders/cards/TaskCardView.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualCamera.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/MultiRewardView.h"
#include "world/camera/CameraBoundaryTilemap.h"
#include "world/camera/InputHelper.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(CameraControl, "CameraControl",
                        .Field("MaxZoom", &CameraControl::MaxZoom)
                            .Field("MinZoom", &CameraControl::MinZoom)
                            .Field("IsLocked", &CameraControl::IsLocked)
                            .Field("ScrollSpeed", &CameraControl::ScrollSpeed)
                            .Field("ZoomSpeed", &CameraControl::ZoomSpeed)
                            .Field("MomentumDecay", &CameraControl::MomentumDecay)
                            .Field("MomentumStrength", &CameraControl::MomentumStrength)
                            .Field("MomentumCap", &CameraControl::MomentumCap));

void CameraControl::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<InputHelper> input,
                              std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::Tweener> tweener,
                              Di::Optional<Orders::TaskCardView> taskCard) {
    signals_ = std::move(signals);
    input_ = std::move(input);
    ui_ = std::move(ui);
    tweener_ = std::move(tweener);
    taskCard_ = std::move(taskCard);
    // Emptied first so that a repeated Construct does not pile up a second set of handlers.
    subscriptions_.clear();
    // Tied to this component: a destroyed rig is never called back.
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::ShowInventorySignal>(
        [this](const Board::MergeArea::ShowInventorySignal&) { CaptureZoom(Capture::Board); }, *this));
    subscriptions_.push_back(
        signals_->Subscribe<Board::MergeArea::HideSignal>([this] { RestoreZoom(Capture::Board); }, *this));
    subscriptions_.push_back(
        signals_->Subscribe<Rewards::MultiRewardView::StartedSignal>([this] { CaptureZoom(Capture::Reward); }, *this));
    subscriptions_.push_back(
        signals_->Subscribe<Rewards::MultiRewardView::FinishedSignal>([this] { RestoreZoom(Capture::Reward); }, *this));
}

void CameraControl::Awake() { TakeVirtualCamera(); }

// Finds the camera on the owner at first use and keeps a reference to it, so callers also work
// before Awake. It returns null when there is no owner or no camera, and looks again on the next
// call. The size found becomes the first savedZoom_.
Engine::VirtualCamera* CameraControl::TakeVirtualCamera() {
    if (auto* vc = virtualCamera_.Get()) return vc;
    auto shared = Owner() ? Owner()->GetComponentShared<Engine::VirtualCamera>() : nullptr;
    if (!shared) return nullptr;
    virtualCamera_ = Engine::Ref<Engine::VirtualCamera>(shared);
    savedZoom_ = shared->orthographicSize;
    return shared.get();
}

void CameraControl::Update() {
    WasTouchedThisFrame = ui_ && !ui_->Devices().Fingers().empty();
    // While locked, isPanning_ and momentum_ keep their values, since nothing below runs to change
    // them.
    if (IsLocked || !input_) return;
    const auto& time = GetRuntime().GetTime();
    DragPan(time.deltaTime, time.fixedTime);
    PinchZoom();
    // DragPan runs first because it clears isPanning_ on release, which lets the glide begin in
    // that same frame.
    if (!isPanning_) Glide(time.deltaTime, time.fixedTime);
}

bool CameraControl::StripScrolling() const {
    auto* scroll = taskCard_ ? taskCard_->Scroll.Get() : nullptr;
    // The threshold is the smallest positive float, so practically any movement of the strip
    // counts as scrolling.
    return scroll && scroll->Velocity().Length() > std::numeric_limits<float>::denorm_min();
}

// No boundary means no cell to stand on, so drags and glides then leave the rig where it is.
bool CameraControl::CanStandAt(Engine::Vec2 world) const {
    auto* boundary = BoundaryTilemap.Get();
    return boundary && boundary->HasTile(world);
}

void CameraControl::DragPan(double dt, double fixedTime) {
    Engine::Vec2 delta;
    bool overGui = false;
    const bool hasInput = input_->TryGetInputWithDelta(delta, overGui);
    // The UI and strip tests apply only to the start; a running drag continues when the finger
    // passes over the UI. Starting one also stops any glide left from the last drag.
    if (hasInput && !isPanning_ && !overGui && !StripScrolling()) {
        isPanning_ = true;
        momentum_ = 0;
    } else if (!isPanning_) {
        return;
    }
    if (!hasInput) {
        isPanning_ = false;
        return;
    }
    auto* vc = TakeVirtualCamera();
    if (!vc || !Owner()) return;
    const Engine::Vec2 position = Engine::WorldPositionOf(*Owner());
    const Engine::Vec2 final = vc->FinalPosition();
    // Squared distance, so the limit is a gap of 1e-5 world units. Beyond it the rig takes over
    // the camera's position and skips this frame's drag, instead of dragging from a place the view
    // is not at.
    if (const Engine::Vec2 gap = final - position; gap.x * gap.x + gap.y * gap.y >= 1e-10f) {
        // Something else moves the camera: the rig follows it.
        Engine::SetWorldPosition(*Owner(), final);
        return;
    }
    // Keeps the drag in proportion to the visible area: at size 13 the scale is 2, so a finger
    // delta of (3, 4) gives the vector (-6, 8).
    const float scale = vc->orthographicSize / kCaptureZoom;
    // Screen y runs down; the world moves with the finger.
    momentumVector_ = {-delta.x * scale, delta.y * scale};
    // Momentum grows with the time dragged, not the distance: half a second at ScrollSpeed 1 adds
    // 0.5. The start time is renewed each drag frame, so the glide's decay counts from the last
    // one.
    momentum_ += ScrollSpeed * static_cast<float>(dt);
    momentumStart_ = fixedTime;
    if (!BoundaryTilemap) return;
    const Engine::Vec2 target = position + momentumVector_ * (ScrollSpeed * static_cast<float>(dt));
    if (CanStandAt(target)) Engine::SetWorldPosition(*Owner(), target);
}

void CameraControl::PinchZoom() {
    const auto& fingers = ui_->Devices().Fingers();
    auto* vc = virtualCamera_.Get();
    if (fingers.size() != 2 || !vc) return;
    const auto& a = fingers[0];
    const auto& b = fingers[1];
    const float previous = (a.lastScreenPosition - b.lastScreenPosition).Length();
    const float current = (a.screenPosition - b.screenPosition).Length();
    // Spreading the fingers lowers the size, which zooms in: from 100 to 120 pixels apart at
    // ZoomSpeed 0.01 changes it by -0.2. std::clamp requires MinZoom not to exceed MaxZoom.
    vc->orthographicSize = std::clamp(vc->orthographicSize + (previous - current) * ZoomSpeed, MinZoom, MaxZoom);
}

void CameraControl::Glide(double dt, double fixedTime) {
    if (Owner()) {
        const Engine::Vec2 target =
            Engine::WorldPositionOf(*Owner()) + momentumVector_ * (momentum_ * MomentumStrength);
        newPosNoZ_ = target;
        // A step outside the boundary is skipped, but the momentum below still decays, so the
        // glide ends in either case.
        if (momentum_ > 0 && CanStandAt(newPosNoZ_)) Engine::SetWorldPosition(*Owner(), target);
    }
    const double since = fixedTime - momentumStart_;
    // The decay speeds up with the time since the drag. With decay 0.1 and cap 3, a 0.02 s frame
    // takes off 0.001 after 1.5 s and 0.002 after 3 s.
    momentum_ -= static_cast<float>(dt * MomentumDecay * (since / MomentumCap));
    if (momentum_ < 0) momentum_ = 0;
}

void CameraControl::MoveTo(Engine::Vec2 pos, float time, std::function<void()> OnComplete, std::string_view reason) {
    TakeVirtualCamera();
    Engine::Log::Info("CameraControl.MoveTo " + std::string(reason) + " (" + std::to_string(pos.x) + ", " +
                      std::to_string(pos.y) + ", -5)");
    // Without an owner or tweener the move is immediate, and OnComplete still runs so that a
    // caller waiting on it can go on.
    if (!Owner() || !tweener_) {
        ForcePosition(pos);
        if (OnComplete) OnComplete();
        return;
    }
    auto& object = *Owner();
    // The earlier move is ended first; otherwise two tweens would write the same position each
    // frame.
    if (moveTween_.IsValid()) tweener_->Kill(moveTween_);
    moveTween_ = tweener_->To([&object] { return Engine::WorldPositionOf(object); },
                              [&object](Engine::Vec2 p) { Engine::SetWorldPosition(object, p); }, pos, time, object);
    moveTween_.SetEase(Engine::Ease::InOutCubic).OnComplete([done = std::move(OnComplete)] {
        if (done) done();
    });
}

void CameraControl::ZoomTo(float zoomLevel) {
    auto* vc = TakeVirtualCamera();
    if (!vc) return;
    if (!tweener_ || !Owner()) {
        vc->orthographicSize = zoomLevel;
        return;
    }
    // The lambdas hold the reference rather than the raw pointer and test it on each call, because
    // the camera may go away during the tween.
    Engine::Ref<Engine::VirtualCamera> ref = virtualCamera_;
    tweener_->To([ref] { return ref ? ref->orthographicSize : 0.0f; },
                 [ref](float v) {
                     if (auto* c = ref.Get()) c->orthographicSize = v;
                 },
                 zoomLevel, kZoomSeconds, ref);
}

void CameraControl::ForcePosition(Engine::Vec2 pos) {
    if (Owner()) Engine::SetWorldPosition(*Owner(), pos);
}

void CameraControl::SetZoom(float orthoSize) {
    if (auto* vc = TakeVirtualCamera()) vc->orthographicSize = orthoSize;
}

Engine::Vec2 CameraControl::CurrentPos() {
    TakeVirtualCamera();
    return Owner() ? Engine::WorldPositionOf(*Owner()) : Engine::Vec2{};
}

float CameraControl::CurrentZoom() {
    auto* vc = TakeVirtualCamera();
    return vc ? vc->orthographicSize : 0;
}

// Two holders share one saved size. From size 9, the board saves 9 and sets 6.5; a reward popup
// then only marks itself; closing the board changes nothing, and the popup's end brings back 9.
void CameraControl::CaptureZoom(Capture by) {
    bool& held = by == Capture::Board ? boardCapture_ : rewardCapture_;
    if (held) return;  // the board's toggle, a second popup: still the one capture
    auto* vc = TakeVirtualCamera();
    if (!vc) return;
    // Saved only by the first holder, as a second one would store the capture zoom itself and lose
    // the player's.
    if (!boardCapture_ && !rewardCapture_) savedZoom_ = vc->orthographicSize;
    // Marked only once a camera was found, so a capture that did nothing has no matching restore.
    held = true;
    vc->orthographicSize = kCaptureZoom;
}

void CameraControl::RestoreZoom(Capture by) {
    bool& held = by == Capture::Board ? boardCapture_ : rewardCapture_;
    if (!held) return;
    held = false;
    if (boardCapture_ || rewardCapture_) return;  // the other still holds it
    // Any zoom set during the capture is replaced here by the saved one.
    if (auto* vc = TakeVirtualCamera()) vc->orthographicSize = savedZoom_;
}

}  // namespace Pebblefen::World
