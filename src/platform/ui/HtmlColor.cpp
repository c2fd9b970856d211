/*
 * Parses a colour name or a hexadecimal colour into float channels. Text without a leading '#' is
 * looked up in the name table; the rest is checked for length, turned into digits and then
 * combined into bytes. Both paths end in FromBytes, and the output is written just before
 * returning true, so a failed parse leaves it alone.
 */
#include "platform/ui/HtmlColor.h"

#include <array>
#include <optional>
#include <utility>

namespace Engine {

namespace {

// An empty result marks a bad character, since 0 is a valid digit.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Maps 0..255 to 0..1, so 255 becomes exactly 1.
Color FromBytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

constexpr std::array<std::pair<std::string_view, std::array<int, 4>>, 23> kNames{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& out) {
    // front() must not be called on an empty view.
    if (text.empty()) return false;
    if (text.front() != '#') {
        for (const auto& [name, rgba] : kNames)
            if (name == text) {
                out = FromBytes(rgba[0], rgba[1], rgba[2], rgba[3]);
                return true;
            }
        return false;
    }
    const std::string_view digits = text.substr(1);
    std::array<int, 8> d{};
    // This check also keeps the loop below within the 8 entries of d.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto digit = HexDigit(digits[i]);
        if (!digit) return false;
        d[i] = *digit;
    }
    if (digits.size() <= 4) {  // one digit per channel, doubled: "#F80" is "#FF8800"
        // Times 17 repeats a digit, as 16 * d + d: 8 becomes 136, which is 0x88. Without an alpha
        // digit the colour is opaque.
        const int a = digits.size() == 4 ? d[3] * 17 : 255;
        out = FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, a);
    } else {
        // Two digits make a byte, high one first: "80" is 8 * 16 + 0 = 128, about half opacity.
        const int a = digits.size() == 8 ? d[6] * 16 + d[7] : 255;
        out = FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
    }
    return true;
}

}  // namespace Engine
