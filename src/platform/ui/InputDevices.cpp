/*
 * Keeps the current state of pointers, pen and widget-written controls, and answers binding paths
 * from it. A frame starts with BeginFrame, then Apply takes each pointer event, and Read looks a
 * parsed path up in the result. Fingers stay in the list only while they are down, so press state
 * is worked out from that list, while the last positions are stored apart and outlive the fingers.
 */
#include "platform/ui/InputDevices.h"

#include <algorithm>

namespace Engine {

// Must run before the frame's events. Apply leaves lastScreenPosition alone on a move, so several
// moves add up: a finger going from x 100 to 104 and then 110 has a delta of 10.
void InputDevices::BeginFrame() {
    for (auto& f : fingers_) f.lastScreenPosition = f.screenPosition;
}

Finger* InputDevices::Find(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void InputDevices::Apply(const PointerInput& input, bool overGui) {
    // A scroll moves no pointer, so it must not touch the stored positions.
    if (input.phase == PointerPhase::Scroll) return;
    pointerPosition_ = input.position;
    if (input.pointerId == kMousePointer)
        mousePosition_ = input.position;
    else
        touchPosition_ = input.position;
    switch (input.phase) {
        case PointerPhase::Down:
            // A second Down for a pointer already in the list restarts it in place: it keeps its
            // rank among the fingers and its delta goes back to zero.
            if (auto* f = Find(input.pointerId)) {
                *f = {input.pointerId, input.position, input.position, overGui};
            } else {
                fingers_.push_back({input.pointerId, input.position, input.position, overGui});
            }
            break;
        case PointerPhase::Move:
            // A move with no finger down, such as a hovering mouse, changes only the positions
            // stored above.
            if (auto* f = Find(input.pointerId)) {
                f->screenPosition = input.position;
                f->isOverGui = overGui;
            }
            break;
        case PointerPhase::Up: std::erase_if(fingers_, [&](const Finger& f) { return f.id == input.pointerId; }); break;
        default: break;
    }
}

// The last pointer positions stay readable; only presses and deltas end.
void InputDevices::CancelAll() { fingers_.clear(); }

void InputDevices::SetPen(bool pressed, Vec2 position) {
    pen_.exists = true;
    pen_.pressed = pressed;
    pen_.position = position;
}

// Keeps one entry per path, matched by its exact text, so a later write replaces the earlier
// value.
void InputDevices::WriteControl(std::string_view path, Vec2 value) {
    for (auto& w : written_)
        if (w.path == path) {
            w.value = value;
            return;
        }
    written_.push_back({std::string(path), value});
}

namespace {
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

ControlPath ControlPath::Parse(std::string_view path) {
    ControlPath out;
    out.path = std::string(path);
    auto slash = path.find('/');
    // A path not shaped like "<Device>/control" keeps Device::Unknown and its text, and can then
    // match only a written control. Requiring the slash at index 2 or later also keeps `slash - 2`
    // below from wrapping around.
    if (path.size() < 3 || path.front() != '<' || slash == std::string_view::npos || slash < 2 ||
        path[slash - 1] != '>')
        return out;
    // For "<Mouse>/press" the slash is at 7, so this takes 5 characters from index 1, "Mouse", and
    // the control is "press".
    const std::string_view device = path.substr(1, slash - 2);
    const std::string_view control = path.substr(slash + 1);
    using D = Device;
    out.device = device == "Mouse"         ? D::Mouse
                 : device == "Touchscreen" ? D::Touchscreen
                 : device == "Pen"         ? D::Pen
                 : device == "Pointer"     ? D::Pointer
                 : device == "Gamepad"     ? D::Gamepad
                                           : D::Other;
    // Control names ignore case, while the device names above must match exactly.
    out.control = SameNoCase(control, "press") || SameNoCase(control, "touch") ? Control::Press
                  : SameNoCase(control, "position")                            ? Control::Position
                  : SameNoCase(control, "delta")                               ? Control::Delta
                                                                               : Control::Other;
    return out;
}

ControlReading InputDevices::Read(const ControlPath& c) const {
    using D = ControlPath::Device;
    using C = ControlPath::Control;
    auto down = [&](bool mouse) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [mouse](const Finger& f) { return (f.id == kMousePointer) == mouse; });
    };
    // Follows the first finger of its kind to go down, and gives zero when none is down.
    auto deltaOf = [&](bool mouse) {
        for (const auto& f : fingers_)
            if ((f.id == kMousePointer) == mouse) return f.ScreenDelta();
        return Vec2{};
    };
    switch (c.device) {
        case D::Mouse:
        case D::Touchscreen: {
            const bool mouse = c.device == D::Mouse;
            if (c.control == C::Press) return {true, down(mouse), {}};
            if (c.control == C::Position) return {true, false, mouse ? mousePosition_ : touchPosition_};
            if (c.control == C::Delta) return {true, false, deltaOf(mouse)};
            return {};
        }
        case D::Pen:
            if (!pen_.exists) return {};
            if (c.control == C::Press) return {true, pen_.pressed, {}};
            if (c.control == C::Position) return {true, false, pen_.position};
            return {};
        case D::Pointer: {
            const bool penDown = pen_.exists && pen_.pressed;
            if (c.control == C::Press) return {true, !fingers_.empty() || penDown, {}};
            // The pen's position counts only while it is pressed and no finger is down; otherwise
            // the latest pointer event decides.
            if (c.control == C::Position)
                return {true, false, penDown && fingers_.empty() ? pen_.position : pointerPosition_};
            if (c.control == C::Delta) return {true, false, fingers_.empty() ? Vec2{} : fingers_.front().ScreenDelta()};
            return {};
        }
        default: break;
    }
    // Reached only by gamepad, other and unknown devices; the mouse, touchscreen, pen and pointer
    // cases have all returned by now.
    for (const auto& w : written_)
        if (w.path == c.path) return {true, false, w.value};
    // A gamepad control nobody has written yet reads as known and at rest, so a bound stick starts
    // from zero.
    if (c.device == D::Gamepad) return {true, false, {}};
    return {};
}

}  // namespace Engine
