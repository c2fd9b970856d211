#pragma once
// Colours as web pages write them: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal, either
// case) or one of the basic colour names ("red", "cyan", "blue", "darkblue", "lightblue",
// "purple", "yellow", "lime", "fuchsia", "white", "silver", "grey", "gray", "black", "orange",
// "brown", "maroon", "green", "olive", "navy", "teal", "aqua", "magenta"; lower case only). The
// feed's title bands and the text renderer's colour markup read them.
#include <string_view>

#include "platform/engine/Math.h"

namespace Engine {

// Sets `out` and returns true for a colour above; anything else leaves `out` unchanged.
bool TryParseHtmlColor(std::string_view text, Color& out);

}  // namespace Engine
