#pragma once
// The root of a UI tree. A root canvas covers the screen; its CanvasScaler (on the same object)
// sets how many pixels one canvas unit takes. A canvas nested in another draws as part of it,
// unless it overrides sorting: then it draws on its own layer and order.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,
    // Drawn like an overlay, above the world; accepted so scene files can name it.
    ScreenSpaceCamera,
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    bool IsRootCanvas() const;
    // Canvas units to pixels, and the screen it was last laid out on (kept by the canvas pass).
    float ScaleFactor() const { return scaleFactor_; }
    Vec2 PixelSize() const { return pixelSize_; }
    void SetScreen(Vec2 pixelSize, float scaleFactor) {
        pixelSize_ = pixelSize;
        scaleFactor_ = scaleFactor > 0 ? scaleFactor : 1;
    }

private:
    float scaleFactor_ = 0.5f;
    Vec2 pixelSize_{540, 960};
};

}  // namespace Engine
