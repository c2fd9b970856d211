/*
 * Makes, reads and writes 128-bit ids held as 16 bytes in text order, so byte 0 gives the first
 * two hex digits. Parse and ToString share one layout, with hyphens at text positions 8, 13, 18
 * and 23, and must change together. Text that ToString wrote parses back to the same id, while
 * upper-case input comes out in lower case.
 */
#include "framework/core/Guid.h"

#include <cstddef>
#include <random>

namespace Pebblefen::Framework::Core {

namespace {
constexpr char kHex[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHyphenAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }
}  // namespace

Guid Guid::NewGuid() {
    // The operating system's entropy: ids of two processes started at the same moment differ.
    thread_local std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        // Low byte first: the word 0x11223344 fills its four bytes as 44 33 22 11.
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // Keeps the low four random bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t b = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (IsHyphenAt(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = HexValue(text[i]);
        // The runs between hyphens have even lengths (8, 4, 4, 4, 12), so i + 1 stays within the
        // 36 characters.
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0 || IsHyphenAt(i + 1)) return std::nullopt;
        bytes[b++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes_[i] >> 4]);
        out.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return out;
}

}  // namespace Pebblefen::Framework::Core
