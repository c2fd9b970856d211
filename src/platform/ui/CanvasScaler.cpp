/*
 * Works out one scale for both axes of a root canvas and registers the component's fields, with
 * the mode read by name.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/EnumField.h"

namespace Engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // A zero or negative size has no usable logarithm, so it takes the fixed factor too, and a
    // factor that is not positive becomes 1.
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
        screen.x <= 0 || screen.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // With reference 1080 x 1920, screen 1080 x 960 and match 0.5, the logs are 0 and -1, their
    // blend is -0.5 and the scale about 0.71.
    return std::pow(2.0f, logW + (logH - logW) * match);
}

PF_COMPONENT(CanvasScaler, "CanvasScaler",
             .Custom("uiScaleMode",
                     [](CanvasScaler& c, const Value& v, BuildContext&) {
                         c.uiScaleMode =
                             ReadEnum<CanvasScaleMode>(v, "uiScaleMode",
                                                       {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
                     })
                 .Field("referenceResolution", &CanvasScaler::referenceResolution)
                 .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                 .Field("scaleFactor", &CanvasScaler::scaleFactor));

}  // namespace Engine
