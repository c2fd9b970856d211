/*
 * Turns touch events into a stick value in three stages. Start hooks the touch press, release and
 * move actions to OnDown, OnUp and OnPointerChange; these keep controlValue_ current, and Update
 * hands it to the input devices. isTouching_ means a finger is down in Stick mode, while
 * isDragging_ means that touch has also been accepted as a drag, with downPos_ as its origin.
 * Visibility is separate from both, so a hidden stick still steers.
 */
#include "world/avatar/FloatingStick.h"

#include <limits>
#include <utility>

#include "orders/cards/TaskCardView.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "world/avatar/FoxController.h"
#include "world/avatar/IAvatarSettings.h"
#include "world/camera/Controls.h"
#include "world/camera/InputManager.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(FloatingStick, "FloatingStick",
                        .Field("Control", &FloatingStick::Control)
                            .Field("Knob", &FloatingStick::Knob)
                            .Field("controlPath", &FloatingStick::controlPath)
                            .Field("movementRange", &FloatingStick::movementRange)
                            .Field("RingSprite", &FloatingStick::RingSprite)
                            .Field("KnobSprite", &FloatingStick::KnobSprite));

// Any of these may be absent; the methods test each pointer before using it.
void FloatingStick::Construct(std::shared_ptr<InputManager> input, Di::Optional<IAvatarSettings> serverSettings,
                              Di::Optional<FoxController> player, Di::Optional<Orders::TaskCardView> taskCard,
                              std::shared_ptr<Engine::UiSystem> ui) {
    input_ = std::move(input);
    serverSettings_ = std::move(serverSettings);
    player_ = std::move(player);
    taskCard_ = std::move(taskCard);
    ui_ = std::move(ui);
}

void FloatingStick::Start() {
    if (auto* controls = input_ ? input_->GetControls() : nullptr) {
        auto map = controls->Player();
        down_ = map.Touch().OnStarted([this](const Engine::InputAction&) { OnDown(); });
        up_ = map.Touch().OnCanceled([this](const Engine::InputAction&) { OnUp(); });
        pointer_ = map.TouchPos().OnPerformed([this](const Engine::InputAction&) { OnPointerChange(); });
    }
    // Absent settings count as Hidden without logging an error.
    const std::string mode = serverSettings_ ? serverSettings_->ShowOnScreenStick() : "Hidden";
    if (mode == "Always") {
        visibleMode_ = VisibleMode::Always;
    } else if (mode == "WhenMoving") {
        visibleMode_ = VisibleMode::WhenMoving;
    } else {
        if (mode != "Hidden")
            Engine::Log::Error("[FloatingStick] ShowOnScreenStick names no mode: '" + mode + "'; the stick is hidden");
        visibleMode_ = VisibleMode::Hidden;
    }
    Dress();
    SetShown(visibleMode_ == VisibleMode::Always);
    // Taken before any press moves the base, since OnUp puts the base back here.
    if (auto* base = Control.Get()) startPosition_ = base->GetTransform().anchoredPosition;
}

// Ring and knob are handled independently: one missing picture disables only its own image, and a
// single log line covers both.
void FloatingStick::Dress() {
    bool missing = false;
    for (auto [object, address] : {std::pair{Control.Get(), &RingSprite}, std::pair{Knob.Get(), &KnobSprite}}) {
        auto* image = object ? object->GetComponent<Engine::Image>() : nullptr;
        if (!image) continue;
        const bool found = ui_ && ui_->Sprites().Find(*address) != nullptr;
        if (found) image->sprite = *address;
        image->SetEnabled(found);
        missing = missing || !found;
    }
    if (missing) Engine::Log::Info("[FloatingStick] The stick's pictures are not in the atlas; it is not drawn");
}

bool FloatingStick::IsShown() const {
    auto* base = Control.Get();
    auto* group = base ? base->GetComponent<Engine::CanvasGroup>() : nullptr;
    return group && group->alpha > 0;
}

// Only the alpha changes, so the object stays active; without a CanvasGroup this does nothing and
// IsShown reports false.
void FloatingStick::SetShown(bool shown) {
    auto* base = Control.Get();
    if (auto* group = base ? base->GetComponent<Engine::CanvasGroup>() : nullptr) group->alpha = shown ? 1.0f : 0.0f;
}

// With no fox injected the stick counts as in use.
bool FloatingStick::InStickMode() const { return !player_ || player_->Movement() == MovementType::Stick; }

Engine::Vec2 FloatingStick::FingerPosition() const {
    if (!ui_ || ui_->Devices().Fingers().empty()) return {};
    return ui_->Devices().Fingers().front().screenPosition;
}

float FloatingStick::CanvasScale() const {
    auto* base = Control.Get();
    auto* canvas = base ? Engine::RootCanvasOf(*base) : nullptr;
    // Falling back to 1 keeps the callers' divisions by the scale valid.
    return canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
}

bool FloatingStick::Blocked(Engine::Vec2 screen) const {
    auto* scroll = taskCard_ ? taskCard_->Scroll.Get() : nullptr;
    // The threshold is the smallest positive float, so practically any remaining scroll speed
    // blocks the stick.
    if (scroll && scroll->Velocity().Length() > std::numeric_limits<float>::denorm_min()) return true;
    return ui_ && ui_->IsPointerOverUi(screen);
}

void FloatingStick::TryStartDrag(Engine::Vec2 p) {
    if (Blocked(p)) return;
    isDragging_ = true;
    dragStart_ = GetRuntime().GetTime().unscaledTime;
    downPos_ = p;
    // The base jumps under the finger (anchored at the canvas's lower-left corner).
    if (auto* base = Control.Get()) {
        // Screen pixels become canvas units, with y flipped to count from the bottom. At scale 2
        // and screen height 1000, a finger at (301, 400) puts the base at (150.5, 300).
        const float scale = CanvasScale();
        const float height = ui_ ? ui_->ScreenSize().y : 0;
        base->GetTransform().anchoredPosition = {static_cast<float>(static_cast<int>(p.x)) / scale,
                                                 (height - p.y) / scale};
    }
}

void FloatingStick::OnDown() {
    if (!InStickMode()) return;
    // Set even if TryStartDrag refuses the spot, so that later moves of the same touch can try
    // again.
    isTouching_ = true;
    TryStartDrag(FingerPosition());
}

void FloatingStick::OnPointerChange() {
    if (!InStickMode() || !isTouching_) return;
    const Engine::Vec2 p = FingerPosition();
    if (!isDragging_) TryStartDrag(p);  // a touch that began on the UI starts once it leaves it
    if (!isDragging_) return;
    // Tested only when the pointer moves, so a finger held still does not bring the stick up.
    // Unscaled time keeps the delay independent of the game's time scale.
    if (visibleMode_ == VisibleMode::WhenMoving && GetRuntime().GetTime().unscaledTime - dragStart_ > kShowDelaySeconds)
        SetShown(true);
    Engine::Vec2 offset{p.x - downPos_.x, downPos_.y - p.y};  // y up, as the stick reads
    const float length = offset.Length();
    // Shortens a long pull to the range but keeps its direction: with range 50, a pull of (60, 80)
    // has length 100 and becomes (30, 40).
    if (length > movementRange && length > 0) offset = offset * (movementRange / length);
    if (auto* knob = Knob.Get()) {
        const Engine::Vec2 s = knob->GetTransform().localScale;
        const float scale = CanvasScale();
        knob->GetTransform().anchoredPosition = {offset.x * s.x / scale, offset.y * s.y / scale};
    }
    // Dividing by the range keeps the value's length within 1, so (30, 40) over 50 gives (0.6,
    // 0.8). A range of zero yields no movement instead of a division by zero.
    controlValue_ = movementRange > 0 ? offset * (1 / movementRange) : Engine::Vec2{};
}

// Unlike the other two handlers this does not ask for Stick mode, so a release still clears the
// touch if the movement type changed while the finger was down.
void FloatingStick::OnUp() {
    if (visibleMode_ == VisibleMode::WhenMoving) SetShown(false);
    isDragging_ = false;
    dragStart_ = 0;
    if (auto* base = Control.Get()) base->GetTransform().anchoredPosition = startPosition_;
    if (auto* knob = Knob.Get()) knob->GetTransform().anchoredPosition = {};
    isTouching_ = false;
    controlValue_ = {};
}

void FloatingStick::Update() {
    // Written even when zero, which is how a release reaches the control.
    if (ui_) ui_->Devices().WriteControl(controlPath, controlValue_);
}

}  // namespace Pebblefen::World
