#pragma once
// The island's free camera rig, on the object that carries the world's free virtual camera:
// one finger drags the view (the world follows the finger, and a released drag glides on and
// slows down), two fingers pinch the zoom between MinZoom and MaxZoom, and the view's centre
// never leaves the cells of its boundary (CameraBoundaryTilemap): a step that would take it
// there is not taken. A drag does not start on the UI or while the task-card strip scrolls.
// Other features move and zoom it (MoveTo, ZoomTo, ForcePosition) whatever the lock and the
// boundary. The board and a reward popup switch the view to the capture zoom (6.5) and closing
// them restores the zoom before.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "world/camera/ICameraControl.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
class Tweener;
class UiSystem;
class VirtualCamera;
}  // namespace Engine
namespace Pebblefen::Orders {
class TaskCardView;
}

namespace Pebblefen::World {

class CameraBoundaryTilemap;
class InputHelper;

class CameraControl : public Engine::Component, public ICameraControl {
public:
    static constexpr float kCaptureZoom = 6.5f;
    static constexpr float kZoomSeconds = 1.0f;
    // What holds the capture zoom: the board, a reward popup.
    enum class Capture { Board, Reward };

    // Scene values.
    float MaxZoom = 1;
    float MinZoom = 1;
    bool IsLocked = false;
    float ScrollSpeed = 1;
    float ZoomSpeed = 1;
    float MomentumDecay = 0.1f;
    float MomentumStrength = 0.5f;
    float MomentumCap = 3;

    bool WasTouchedThisFrame = false;
    Engine::Ref<CameraBoundaryTilemap> BoundaryTilemap;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<InputHelper> input,
                   std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::Tweener> tweener,
                   Di::Optional<Orders::TaskCardView> taskCard);
    void Awake() override;
    void Update() override;

    void MoveTo(Engine::Vec2 pos, float time, std::function<void()> OnComplete, std::string_view reason) override;
    void ZoomTo(float zoomLevel);
    void ForcePosition(Engine::Vec2 pos);
    void SetPosition(Engine::Vec2 pos) { ForcePosition(pos); }
    void SetZoom(float orthoSize);
    Engine::Vec2 CurrentPos();
    float CurrentZoom();

    void CaptureZoom(Capture by);
    void RestoreZoom(Capture by);
    bool IsPanning() const { return isPanning_; }
    float Momentum() const { return momentum_; }

private:
    Engine::VirtualCamera* TakeVirtualCamera();
    void DragPan(double dt, double fixedTime);
    void PinchZoom();
    void Glide(double dt, double fixedTime);
    bool StripScrolling() const;
    bool CanStandAt(Engine::Vec2 world) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<InputHelper> input_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Orders::TaskCardView> taskCard_;
    Engine::Ref<Engine::VirtualCamera> virtualCamera_;
    float momentum_ = 0;
    Engine::Vec2 momentumVector_;
    double momentumStart_ = 0;
    bool isPanning_ = false;
    float savedZoom_ = 0;
    bool boardCapture_ = false, rewardCapture_ = false;
    Engine::Vec2 newPosNoZ_;
    Engine::Tween moveTween_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::World
