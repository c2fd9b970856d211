#pragma once
// A finder arrow: a small button at the border of the screen that points towards a target off
// screen; a tap focuses the camera on it. Every frame it asks its kind whether it hides (then it
// is parked far to the right of the screen, once), else where its target is: a target on
// screen parks it too, one off screen puts it on the screen's border on the line from the middle
// of the screen towards the target (FinderArrowPlacement.h), turned to point there with its icon
// kept upright. The kinds decide what they point at, when they hide, their icon and their tap.
//
// Template fields: ArrowSprite (the turning arrow, switched off while parked), Button (the tap;
// its Image shows the kind's icon), Icon (kept upright), Inner (the ready badge).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class Camera;
class GameObject;
class Image;
class Sprite;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::Tasks {

// The part of every arrow that does not depend on its target's type.
class FinderArrowBase : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> ArrowSprite;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::GameObject> Inner;
    Engine::Vec2 hiddenOffset{5000, 0};  // screen pixels from the middle of the safe area

    void Start() override;
    void Update() override { Step(); }
    // The per-frame step.
    void Step();

    float Angle() const { return angle_; }
    // Parked: hidden or its target on screen, moved far off the screen.
    bool IsParked() const { return offscreen_; }

    virtual bool IsHidden() = 0;
    virtual Engine::Vec2 GetPosition() = 0;
    virtual void Click() = 0;
    virtual std::shared_ptr<Engine::Sprite> ButtonSprite() = 0;

protected:
    void ConstructArrow(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::UiSystem> ui);
    // The button's image shows the kind's icon (again each time the arrow comes out: the target's
    // picture may change while it is parked).
    void ShowButtonSprite();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::UiSystem> ui_;

private:
    Engine::Camera* MainCamera();
    Engine::Vec2 SafeCentre(const Engine::Camera& camera) const;
    void Park(const Engine::Camera& camera);

    Engine::Ref<Engine::Camera> mainCamera_;
    Engine::Ref<Engine::Image> buttonImage_;
    std::shared_ptr<Engine::Sprite> buttonOverrideSprite_;
    static constexpr int kCameraSearchFrames = 30;
    int cameraSearchWait_ = 0;
    float angle_ = 0;
    bool offscreen_ = false;
};

template <class T>
class FinderArrow : public FinderArrowBase {
public:
    Engine::Ref<T> Target;
};

}  // namespace Pebblefen::Tasks
