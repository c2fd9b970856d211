#pragma once
// An orthographic 2D camera: it looks at its object's world position and shows
// orthographicSize world units above and below the centre (smaller zooms in). The one tagged
// "MainCamera" draws the world (any other camera that is on, while none tagged so is). An
// overlay camera that is on draws what it sees over that picture, overlays in order of depth
// (a board shown over the island). The screen it maps to is kept current by the canvas pass.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class SceneManager;

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Drawn over the main camera's picture instead of being a main camera itself.
    bool overlay = false;
    int depth = 0;  // overlays draw in ascending depth, later ones on top

    // The first active, enabled camera tagged "MainCamera" in the loaded scenes; while there is
    // none, the first active, enabled camera. Overlay cameras are never the main camera.
    static Camera* Main(const SceneManager& scenes);
    // The cameras that draw, back to front: the main camera, then the overlays that are on.
    static std::vector<Camera*> Drawing(const SceneManager& scenes);
    // The same among `cameras`, the cameras of the active objects of the loaded scenes in order.
    static std::vector<Camera*> Drawing(const std::vector<Camera*>& cameras);
    // The same into `out` (emptied first), a buffer kept from frame to frame.
    static void Drawing(const std::vector<Camera*>& cameras, std::vector<Camera*>& out);

    Vec2 Position() const;  // world
    Vec2 PixelSize() const { return pixelSize_; }
    void SetPixelSize(Vec2 size) { pixelSize_ = size; }
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

private:
    Vec2 pixelSize_{540, 960};
};

}  // namespace Engine
