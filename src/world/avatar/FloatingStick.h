#pragma once
// The on-screen stick of the Stick movement: where a finger goes down on the island (not on the
// UI, not while the card strip scrolls) the stick's base jumps under it, and pulling the finger
// moves the knob up to movementRange pixels away; the knob's offset over that range is written
// every frame into the control the Player map's Move action reads, so the fox walks that way
// (no dead zone). Releasing snaps knob and base back and stops the fox. "ShowOnScreenStick"
// decides when it is drawn: Always, WhenMoving (once the finger has been down 200 ms), Hidden;
// a text naming none of them is logged and counts as Hidden.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputActions.h"

namespace Engine {
class UiSystem;
}
namespace Pebblefen::Orders {
class TaskCardView;
}

namespace Pebblefen::World {

class FoxController;
class IAvatarSettings;
class InputManager;

class FloatingStick : public Engine::Component {
public:
    enum class VisibleMode { Always = 0, WhenMoving = 1, Hidden = 2 };
    static constexpr double kShowDelaySeconds = 0.2;

    // Scene values.
    Engine::Ref<Engine::GameObject> Control, Knob;
    std::string controlPath = "<Gamepad>/leftStick";
    float movementRange = 50;
    std::string RingSprite = "Atlas/Ui/StickRing", KnobSprite = "Atlas/Ui/StickKnob";

    void Construct(std::shared_ptr<InputManager> input, Di::Optional<IAvatarSettings> serverSettings,
                   Di::Optional<FoxController> player, Di::Optional<Orders::TaskCardView> taskCard,
                   std::shared_ptr<Engine::UiSystem> ui);
    void Start() override;
    void Update() override;

    VisibleMode Mode() const { return visibleMode_; }
    Engine::Vec2 ControlValue() const { return controlValue_; }
    bool IsDragging() const { return isDragging_; }
    bool IsShown() const;

    void OnDown();
    void OnUp();
    void OnPointerChange();

private:
    bool Blocked(Engine::Vec2 screen) const;
    void TryStartDrag(Engine::Vec2 screen);
    bool InStickMode() const;
    Engine::Vec2 FingerPosition() const;
    float CanvasScale() const;
    void SetShown(bool shown);
    // The stick's pictures, when the atlas has them; without, nothing is drawn (logged once).
    void Dress();

    std::shared_ptr<InputManager> input_;
    std::shared_ptr<IAvatarSettings> serverSettings_;
    std::shared_ptr<FoxController> player_;
    std::shared_ptr<Orders::TaskCardView> taskCard_;
    std::shared_ptr<Engine::UiSystem> ui_;
    VisibleMode visibleMode_ = VisibleMode::Hidden;
    Engine::Vec2 startPosition_, downPos_, controlValue_;
    bool isDragging_ = false, isTouching_ = false;
    double dragStart_ = 0;
    Engine::InputAction::Listener down_, up_, pointer_;
};

}  // namespace Pebblefen::World
