/*
 * Converts hex colour text into float channels.
 */
#include "data/DataTypes.h"

namespace Pebblefen::Data {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseHexColor(const std::string& text, RgbaColor& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::array<float, 4> channels{0, 0, 0, 1};
    // "#FF8000" has 7 characters, so i runs from 0 to 2 and gives 1.0, 128/255 (about 0.502) and
    // 0, while alpha keeps its preset 1. A bad digit returns before out is touched.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace Pebblefen::Data
