#pragma once
// An orthographic 2D camera: it looks at its object's world position and shows
// orthographicSize world units above and below the centre (smaller zooms in). The one tagged
// "MainCamera" draws the world (any other camera that is on, while none tagged so is). The screen it maps to is kept current by the canvas pass.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class SceneManager;

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first active, enabled camera tagged "MainCamera" in the loaded scenes; while there is
    // none, the first active, enabled camera.
    static Camera* Main(const SceneManager& scenes);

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
