/*
 * Draws text with an optional rim, estimates the room it takes, and registers the component's
 * fields by name. Draw scales canvas units to pixels with the element's PixelScale, while
 * PreferredSize stays in canvas units and needs no painter.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiElement.h"

namespace Engine {

void Text::Draw(Painter& painter, const UiElement& e) {
    Color c = DrawColor(e.alpha);
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    TextStyle style;
    style.pixelSize = fontSize * e.PixelScale();
    style.bold = fontStyle == FontStyle::Bold;
    style.wrap = wrap;
    style.alignment = alignment;
    style.richText = richText;
    if (outlineWidth > 0 && outlineColor.a > 0) {
        // Eight copies around the text, drawn first, make the rim.
        TextStyle rim = style;
        // The tags are stripped and rich text is turned off for the rim, so coloured runs cannot
        // recolour it and it keeps one colour all round.
        rim.richText = false;
        const std::string plain = richText ? RichText::Strip(text) : text;
        const float w = outlineWidth * e.PixelScale();
        const Color rimColor{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
        static constexpr float kDirections[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                    {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        for (const auto& d : kDirections) {
            Rect at = e.screenRect;
            at.x += d[0] * w;
            at.y += d[1] * w;
            painter.DrawText(plain, rim, at, rimColor);
        }
    }
    // Drawn last, so the letters cover the inner part of the rim copies.
    painter.DrawText(text, style, e.screenRect, c);
}

Vec2 Text::PreferredSize() const {
    if (text.empty()) return {0, 0};
    const std::string shown = richText ? RichText::Strip(text) : text;
    // An estimate from average widths, not a measurement. At size 36, "ab\ncde" has a widest line
    // of 3 and 2 lines: 36 * 0.62 * 3 = 66.96 wide and 36 * 1.17 * 2 = 84.24 high. A trailing
    // newline counts as one more line.
    const float advance = fontSize * (fontStyle == FontStyle::Bold ? 0.69f : 0.62f);
    int lines = 1, widest = 0, current = 0;
    for (unsigned char c : shown) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts each character
        // at its first byte.
        if ((c & 0xC0) != 0x80) widest = std::max(widest, ++current);  // one per character, not per byte
    }
    return {advance * static_cast<float>(widest), fontSize * 1.17f * static_cast<float>(lines)};
}

namespace {
// The initialiser runs during static initialisation, which registers the type without any call
// from elsewhere.
[[maybe_unused]] const bool registered = [] {
    auto b = ComponentRegistry::Global().Register<Text>("Text");
    Graphic::AddFields(b);
    b.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Custom("fontStyle",
                [](Text& t, const Value& v, BuildContext&) {
                    t.fontStyle =
                        ReadEnum<FontStyle>(v, "fontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
                })
        .Custom("alignment",
                [](Text& t, const Value& v, BuildContext&) { t.alignment = ReadTextAnchor(v, "alignment"); })
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor);
    return true;
}();
}  // namespace

}  // namespace Engine
