/*
 * Answers where the screen is touched, how far that touch moved and whether a pen press was a tap,
 * from the device state the UI system holds. A pressed pen takes precedence over the fingers, and
 * only the first finger is read. The pen's movement and taps are worked out from state kept
 * between calls.
 */
#include "world/camera/InputHelper.h"

#include <utility>

#include "platform/engine/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::World {

InputHelper::InputHelper(std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::Runtime> runtime)
    : ui_(std::move(ui)), runtime_(std::move(runtime)) {}

bool InputHelper::TryGetPosition(Engine::Vec2& screenPosition) const {
    const auto& devices = ui_->Devices();
    if (devices.Pen().exists && devices.Pen().pressed) {
        screenPosition = devices.Pen().position;
        return true;
    }
    if (!devices.Fingers().empty()) {
        screenPosition = devices.Fingers().front().screenPosition;
        return true;
    }
    screenPosition = {};
    return false;
}

Engine::Vec2 InputHelper::GetPosition() const {
    Engine::Vec2 p;
    // The result is dropped, so a caller cannot tell (0, 0) with no touch from a touch at that
    // point.
    TryGetPosition(p);
    return p;
}

bool InputHelper::TryGetInputWithDelta(Engine::Vec2& screenDelta, bool& isOverGui) {
    const auto& devices = ui_->Devices();
    if (devices.Pen().exists && devices.Pen().pressed) {
        const Engine::Vec2 position = devices.Pen().position;
        // A pen last read at (100, 100) and now at (104, 97) gives (4, -3).
        screenDelta = penWasPressed_ ? position - penLastPosition_ : Engine::Vec2{};
        // No earlier call has marked this press, so DetectPenTap has not timed it and a start time
        // from an older press must not count.
        if (!penWasPressed_) penPressTimed_ = false;
        penWasPressed_ = true;
        penLastPosition_ = position;
        isOverGui = false;
        return true;
    }
    penWasPressed_ = false;
    if (devices.Fingers().empty()) {
        screenDelta = {};
        isOverGui = false;
        return false;
    }
    const auto& finger = devices.Fingers().front();
    screenDelta = finger.ScreenDelta();
    isOverGui = finger.isOverGui;
    return true;
}

bool InputHelper::DetectPenTap(Engine::Vec2& tapPosition) {
    tapPosition = {};
    const auto& pen = ui_->Devices().Pen();
    if (!pen.exists) return false;
    const double now = runtime_->GetTime().time;
    if (pen.pressed) {
        if (!penWasPressed_) {
            penWasPressed_ = true;
            penPressTimed_ = true;
            penPressTime_ = now;
            penPressPosition_ = pen.position;
        }
        return false;
    }
    if (!penWasPressed_) return false;
    // Both flags are cleared before the tests, so one release is judged once.
    penWasPressed_ = false;
    // A press the pan reader saw first has no start time of its own: no tap.
    if (!std::exchange(penPressTimed_, false)) return false;
    // A release after 0.2 s and 12 pixels is a tap; one after exactly 0.3 s is not.
    if (now - penPressTime_ >= kTapSeconds || (pen.position - penPressPosition_).Length() >= kTapPixels) return false;
    tapPosition = penPressPosition_;
    return true;
}

}  // namespace Pebblefen::World
