#pragma once
// The colour markup of rich text: "<color=#RRGGBB>" (or any colour TryParseHtmlColor reads, with
// or without quotes) colours what follows up to the matching "</color>"; tags nest, and an
// unclosed one runs to the end. Anything else between '<' and '>' (a tag this renderer does not
// know, a colour it cannot read, a stray "</color>") is kept as written, so plain text that
// happens to hold a '<' reads as it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // The runs of `markup` in order; neighbours of one colour are joined, empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text without its colour tags.
    static std::string Strip(std::string_view markup);
    // Whether `text` holds a colour tag at all (plain text takes the cheaper path).
    static bool HasMarkup(std::string_view text);
};

}  // namespace Engine
