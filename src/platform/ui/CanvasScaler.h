#pragma once
// How a root canvas fits the window. With ScaleWithScreenSize the canvas is laid out at the
// reference resolution and scaled to the window, blending between fitting the width (match 0)
// and the height (match 1) on a log scale: 1080 x 1920 on a 540 x 960 window gives 0.5.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize

    float ScaleFor(Vec2 screenSize) const;
};

}  // namespace Engine
