/*
 * Finds an image's width and height without decoding pixels. GetDimensions matches the leading
 * bytes against the signature table and hands the stream to that format's decoder. Matching and
 * decoding share one forward-only stream and nothing seeks back, so each decoder's skips count
 * from the byte after its signature.
 */
#include "framework/core/ImageUtils.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Pebblefen::Framework::Core {

namespace {

// istream::get signals the end by its return value, not by an exception; this turns it into one,
// so a cut-off header can't yield a made-up size.
std::uint8_t ReadByte(std::istream& in) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) throw std::runtime_error("Unable to read beyond the end of the stream.");
    return static_cast<std::uint8_t>(c);
}

void Skip(std::istream& in, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) ReadByte(in);
}

// Lowest byte first: 0x80 0x02 gives 0x80 + (0x02 << 8) = 640. At most 4 bytes fit the result.
std::uint32_t ReadLittleEndian(std::istream& in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(ReadByte(in)) << (8 * i);
    return value;
}

// Highest byte first: 0x02 0x80 gives (0x02 << 8) | 0x80 = 640.
std::uint32_t ReadBigEndian(std::istream& in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | ReadByte(in);
    return value;
}

[[noreturn]] void Unknown() { throw std::invalid_argument(ImageUtils::UnknownFormat); }

Engine::Vec2 DecodeBitmap(std::istream& in) {
    // The 2 signature bytes are already consumed, so this lands on offset 18, where the width
    // starts.
    Skip(in, 16);
    const auto width = static_cast<std::int32_t>(ReadLittleEndian(in, 4));
    // A negative height marks rows stored top-down; the size is the same.
    const auto height = static_cast<std::int32_t>(ReadLittleEndian(in, 4));
    return {static_cast<float>(width), std::fabs(static_cast<float>(height))};
}

// Sizes in GIF and JPEG headers are unsigned 16-bit numbers.
Engine::Vec2 DecodeGif(std::istream& in) {
    const std::uint32_t width = ReadLittleEndian(in, 2);
    const std::uint32_t height = ReadLittleEndian(in, 2);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Engine::Vec2 DecodePng(std::istream& in) {
    Skip(in, 8);  // the header chunk's length and type
    const auto width = static_cast<std::int32_t>(ReadBigEndian(in, 4));
    const auto height = static_cast<std::int32_t>(ReadBigEndian(in, 4));
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Walks the segments up to the baseline frame header (0xC0), which holds the size.
Engine::Vec2 DecodeJfif(std::istream& in) {
    while (ReadByte(in) == 0xFF) {
        const std::uint8_t marker = ReadByte(in);
        const std::uint32_t length = ReadBigEndian(in, 2);
        if (marker == 0xC0) {
            // Steps over the sample precision byte. Height comes before width here, unlike in the
            // other formats.
            Skip(in, 1);
            const std::uint32_t height = ReadBigEndian(in, 2);
            const std::uint32_t width = ReadBigEndian(in, 2);
            return {static_cast<float>(width), static_cast<float>(height)};
        }
        if (length < 2) Unknown();  // a segment length counts its own two bytes
        Skip(in, length - 2);
    }
    Unknown();
}

// The decoder expects the stream to stand just past the signature.
struct Format {
    std::vector<std::uint8_t> signature;
    Engine::Vec2 (*decode)(std::istream&);
};

const std::array<Format, 5>& Formats() {
    static const std::array<Format, 5> formats{{
        {{0x42, 0x4D}, DecodeBitmap},
        {{0x47, 0x49, 0x46, 0x38, 0x37, 0x61}, DecodeGif},  // GIF87a
        {{0x47, 0x49, 0x46, 0x38, 0x39, 0x61}, DecodeGif},  // GIF89a
        {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, DecodePng},
        {{0xFF, 0xD8}, DecodeJfif},
    }};
    return formats;
}

}  // namespace

Engine::Vec2 ImageUtils::GetDimensions(std::istream& binaryReader) {
    constexpr std::size_t longest = 8;
    std::array<std::uint8_t, longest> magic{};  // bytes read so far, then zeros
    // Reads one byte at a time and stops at the first full match, so no header byte is lost to a
    // longer signature. The zeros not yet overwritten can't match early, because no signature
    // contains a zero byte. Data that ends before a match throws from ReadByte; eight unmatched
    // bytes reach Unknown.
    for (std::size_t read = 0; read < longest; ++read) {
        magic[read] = ReadByte(binaryReader);
        for (const Format& format : Formats()) {
            bool match = true;
            for (std::size_t k = 0; k < format.signature.size() && match; ++k) match = magic[k] == format.signature[k];
            if (match) return format.decode(binaryReader);
        }
    }
    Unknown();
}

}  // namespace Pebblefen::Framework::Core
