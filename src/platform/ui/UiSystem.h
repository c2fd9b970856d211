#pragma once
// The UI and 2D world side of the frame loop, without a window: the screen size, the sorting
// layers, the input queue, the canvas pass and pointer routing. The display (window or
// off-screen) feeds it the screen size and input and draws what it lays out; tests and
// automation can drive it alone.
//
// Every frame, in the input phase (after the window's and automation's input hooks): each
// queued pointer event is routed by the current EventSystem, hit testing on a fresh canvas
// pass, so an event sees what the one before it changed.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/InputDevices.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/Touches.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/WorldSprites.h"

namespace Engine {

class Camera;
class EventSystem;
class SpriteLibrary;

class UiSystem {
public:
    static constexpr int kInputOrder = 100;  // after the window (-200) and automation (-100)

    UiSystem(Runtime& runtime, SpriteLibrary& sprites, SortingLayers layers = {});
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Runtime& GetRuntime() const { return runtime_; }
    InputQueue& Input() { return input_; }
    // The back key; the window presses it on a phone's back button or Escape.
    BackKey& Back() { return back_; }
    // Pointers down, the first one's position and taps, as routed.
    Touches& Touch() { return touches_; }
    const Touches& Touch() const { return touches_; }
    // The fingers, mouse, pen and on-screen controls, as the input maps read them.
    InputDevices& Devices() { return devices_; }
    const InputDevices& Devices() const { return devices_; }
    SortingLayers& Layers() { return layers_; }
    SpriteLibrary& Sprites() { return sprites_; }
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);
    // The part of the screen clear of notches and rounded corners, in pixels with y measured
    // from the bottom edge (a phone's safe area); the whole screen unless insets are set.
    Rect SafeArea() const;
    // Bands of the screen (pixels) that the safe area leaves out at its top and bottom.
    void SetSafeInsets(float top, float bottom);

    // The canvas pass and the world's sprite list, now.
    void Layout();
    // The canvas pass alone (it places and sizes the canvases' objects, which the game reads);
    // the world's sprite list, which only drawing and hit testing read, is made when next asked
    // for. A headless frame lays out this way.
    void LayoutCanvases();
    const UiFrame& Frame() const { return frame_; }
    // The world's sprite list as of the last layout (made now when the last one left it out).
    const WorldSprites& World();
    Camera* MainCamera() const;
    EventSystem* CurrentEventSystem() const;

    // Routes what the input queue holds (the input phase does this every frame).
    void RouteInput();
    // The object the pointer would hit: the top-most UI raycast target, else the top-most
    // world sprite that is a raycast target.
    GameObject* Raycast(Vec2 screen);
    bool IsPointerOverUi(Vec2 screen);

    // For automation: where an object is on screen (UI objects, world sprites, or the box around
    // the shown sprites of a world object drawn by its parts) and its text.
    std::optional<Rect> ScreenRectOf(GameObject& object);
    static std::optional<std::string> TextOf(const GameObject& object);

private:
    GameObject* RaycastLaidOut(Vec2 screen) const;

    Runtime& runtime_;
    SpriteLibrary& sprites_;
    SortingLayers layers_;
    InputQueue input_;
    BackKey back_;
    Touches touches_;
    InputDevices devices_;
    Vec2 screenSize_{540, 960};
    float safeTop_ = 0, safeBottom_ = 0;
    UiFrame frame_;
    WorldSprites world_;
    bool worldStale_ = false;  // the last layout left the world's sprite list out
    // The cameras on, and those that draw, kept so that each layout reuses their room.
    std::vector<Camera*> cameras_, drawing_;
    FrameHook inputHook_;
    bool warnedNoEventSystem_ = false;
};

}  // namespace Engine
