/*
 * Decodes a PNG held in memory into a 32-bit SDL surface through libpng's callbacks. Read checks
 * the signature, creates the libpng structs and hands over to ReadInto, which sets up the
 * conversions and fills the surface row by row. The Source object serves both the read and the
 * error callback: it tracks the position in the bytes and carries the failure text back to Read.
 * Any error inside libpng or ReadInto jumps to the setjmp branch, which releases a partly filled
 * surface.
 */
#include "platform/ui/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <vector>

namespace Engine {

namespace {

// Both sides are held to this before the surface and the row list are allocated.
constexpr png_uint_32 kLargestSide = 16384;

struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    char message[200] = {};
};

void ReadBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // `at` never passes the end, so the subtraction cannot wrap, whereas at + count could.
    // png_error does not return, so the copy runs only when enough bytes remain.
    if (count > source->bytes.size() - source->at) png_error(png, "the file is cut short");
    std::memcpy(into, source->bytes.data() + source->at, count);
    source->at += count;
}

void OnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    // The array starts zeroed and its last byte is never written, so a longer message is cut but
    // still terminated.
    std::strncpy(source->message, message ? message : "unknown error", sizeof source->message - 1);
    // libpng requires that an error handler does not return.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The decoding itself, kept free of objects with destructors: libpng leaves it by longjmp. What it
// fills lives in the caller's frame (a local changed after setjmp has no known value after the
// jump). Fills `surface` (or leaves it null) and returns false with the reason in source.message.
bool ReadInto(png_structp png, png_infop info, Source& source, SDL_Surface*& surface, std::vector<png_bytep>& rows) {
    // Returns 0 when first called and non-zero after a jump from OnError, so this branch is the
    // shared exit for every later failure.
    if (setjmp(png_jmpbuf(png))) {
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        return false;
    }
    png_set_read_fn(png, &source, ReadBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
        png_error(png, "the picture's size is unusable");
    // SDL2_image's choices: the high byte of 16-bit channels, small depths unpacked, palettes
    // and grey expanded, transparency entries as alpha.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds an alpha byte of 255 to rows that have no alpha channel, bringing them to four bytes
    // per pixel.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the conversions above: from here on, png_get_rowbytes reports the converted row
    // size.
    png_read_update_info(png, info);
    // Rows are written straight into the surface, so a width of 100 has to give exactly 400 bytes.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row layout");
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (!surface) png_error(png, "out of memory for the picture");
    rows.resize(height);
    // Steps by the surface's pitch, since SDL may pad rows beyond width * 4.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels also fails.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool PngReader::IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

SDL_Surface* PngReader::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!IsPng(bytes)) {
        error = "not a PNG file";
        return nullptr;
    }
    Source source{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Either struct may be the one that failed; a null first argument makes this call do
        // nothing.
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        error = "out of memory for the PNG reader";
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
    const bool ok = ReadInto(png, info, source, surface, rows);
    // Needed after success and failure alike. The message survives it, being stored in `source`.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = std::string("broken PNG: ") + source.message;
        return nullptr;
    }
    // The caller owns the surface and releases it with SDL_FreeSurface.
    return surface;
}

}  // namespace Engine
