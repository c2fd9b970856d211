#pragma once
// The input devices as the game's input maps and the touch readers see them, kept current by
// the UI system as it routes each pointer event: the fingers down (every pointer counts as a
// finger, the mouse's too, in the order they went down) with their movement since the last
// frame and whether each lies over the UI, the mouse (pointer 0), the touchscreen (the other
// pointers), a pen, and controls that on-screen widgets write (a virtual gamepad stick).
//
// Binding paths name a device and a control: "<Mouse>/press", "<Touchscreen>/position",
// "<Pointer>/press" (any of mouse, touch and pen), "<Pen>/Touch", "<Gamepad>/leftStick".
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/InputQueue.h"

namespace Engine {

struct Finger {
    int id = 0;
    Vec2 screenPosition;      // pixels, y down
    Vec2 lastScreenPosition;  // where it was at the end of the last frame
    bool isOverGui = false;   // its position hits a UI raycast target
    Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

struct PenState {
    bool exists = false;
    bool pressed = false;
    Vec2 position;
};

// A binding path read once: its device and control.
struct ControlPath {
    enum class Device { Unknown, Mouse, Touchscreen, Pen, Pointer, Gamepad, Other };
    enum class Control { Other, Press, Position, Delta };
    Device device = Device::Unknown;
    Control control = Control::Other;
    std::string path;
    static ControlPath Parse(std::string_view path);
};

// A control a binding path resolves to; `pressed` for buttons, `value` for positions and sticks.
struct ControlReading {
    bool known = false;  // the path names a control of a device we have
    bool pressed = false;
    Vec2 value;
};

class InputDevices {
public:
    static constexpr int kMousePointer = 0;

    // Before the frame's events: the movement of each finger counts from here.
    void BeginFrame();
    void Apply(const PointerInput& input, bool overGui);
    // Every finger lifts (focus lost); no release events are routed for them.
    void CancelAll();

    // Fingers down, first down first. The list is reused: no allocation once it has grown.
    const std::vector<Finger>& Fingers() const { return fingers_; }

    const PenState& Pen() const { return pen_; }
    // A pen is there from its first reading on.
    void SetPen(bool pressed, Vec2 position);

    // Written by on-screen controls ("<Gamepad>/leftStick"); read back by the maps.
    void WriteControl(std::string_view path, Vec2 value);
    ControlReading Read(const ControlPath& control) const;

private:
    Finger* Find(int id);

    std::vector<Finger> fingers_;
    Vec2 mousePosition_, touchPosition_, pointerPosition_;
    PenState pen_;
    struct Written {
        std::string path;
        Vec2 value;
    };
    std::vector<Written> written_;
};

}  // namespace Engine
