/*
 * Makes ids from four 32-bit draws of the system's random device and checks text for the same
 * shape.
 */
#include "platform/base/RandomId.h"

#include <cstdint>
#include <random>

namespace Engine {

std::string NewRandomHexId() {
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        // Lowest four bits first: a draw of 0x12345678 is written as "87654321".
        for (int nibble = 0; nibble < 8; ++nibble) id.push_back(digits[(bits >> (nibble * 4)) & 0xF]);
    }
    return id;
}

bool IsRandomHexId(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace Engine
