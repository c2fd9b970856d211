/*
 * Turns a hex colour text into four float channels, two digits at a time, accepting letters of
 * either case.
 */
#include "platform/engine/Math.h"

#include <cstring>

namespace Engine {

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so "#FF8000" fills 255, 128, 0 and stays opaque. The caller's colour is
    // written only after each digit has passed.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                byte |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                byte |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace Engine
