/*
 * Multiplies colour, tint and group alpha channel by channel, without clamping.
 */
#include "platform/ui/Graphic.h"

namespace Engine {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace Engine
