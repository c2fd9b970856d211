#pragma once
// Where the any-touch trigger hears a tap: a touch of the cutscene input map or on the camera in
// this frame, and the highlight mask, whose taps it takes while it listens. The game's answer is
// GameTutorialTaps; tests give their own.
namespace Pebblefen::Tutorial {

class TutorialMaskListener;

class ITutorialTaps {
public:
    virtual ~ITutorialTaps() = default;
    virtual bool TouchedThisFrame() const = 0;
    // The mask of the interface, or none (no interface loaded).
    virtual TutorialMaskListener* Mask() const = 0;
};

}  // namespace Pebblefen::Tutorial
