#pragma once
// Where content sits inside a rectangle: text in its box, children in a layout group.
#include <string_view>

#include "platform/base/Value.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

TextAnchor ReadTextAnchor(const Value& v, std::string_view field);

// The anchor as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
Vec2 AnchorFractions(TextAnchor anchor);

}  // namespace Engine
