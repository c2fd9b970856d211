/*
 * Holds a picture as an SDL surface that may come and go: its pixels are given at once, decoded
 * from a file on first use, or made by a paint function when next needed. Surface is where such
 * waiting work happens, decoding first and painting after. Release drops the pixels of a texture
 * that still matches its file but keeps an opacity flag per pixel, and the next Surface call
 * decodes the file again. Update and UpdateLater cut the tie to the file and raise the version, by
 * which holders of derived data can notice the change.
 */
#include "platform/ui/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/ui/ImageLibrary.h"

namespace Engine {

// Takes ownership of the surface, which the destructor frees. file_ stays empty here, so Release
// refuses such a texture: its pixels could not be read back.
Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
    width_ = surface ? surface->w : 0;
    height_ = surface ? surface->h : 0;
}

// Knows its size but has no pixels until Surface is called. file_ keeps the path after
// pendingPath_ is used up, so the pixels can be released and decoded again.
Texture::Texture(std::string pendingPath, int width, int height)
    : pendingPath_(pendingPath), width_(width), height_(height), name_(pendingPath), file_(std::move(pendingPath)) {}

Texture::~Texture() {
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {
std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

// Needs one packed value for each pixel, which the callers check first. Rows are found by pitch,
// since SDL may pad them beyond width * 4 bytes.
void Fill(SDL_Surface* s, const std::vector<std::uint32_t>& rgba) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t p = rgba[static_cast<std::size_t>(y) * s->w + x];
            std::uint8_t* px = row + x * 4;  // RGBA32 is bytes R, G, B, A in memory
            px[0] = std::uint8_t(p >> 24);
            px[1] = std::uint8_t(p >> 16);
            px[2] = std::uint8_t(p >> 8);
            px[3] = std::uint8_t(p);
        }
    }
    SDL_UnlockSurface(s);
}
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<std::uint32_t>& rgba,
                                             std::string name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    Fill(s, rgba);
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string& error) {
    SDL_Surface* s = ImageLibrary::Load(path, error);
    if (!s) return nullptr;
    return std::shared_ptr<Texture>(new Texture(s, path));
}

namespace {
// A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width and
// height as big-endian 32-bit numbers.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "'";
        return false;
    }
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (0 to 7), the chunk length (8 to 11), "IHDR" (12 to 15), the
    // width (16 to 19) and the height (20 to 23). A shorter file fails here.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        error = "'" + path + "' is not a PNG file";
        return false;
    }
    auto number = [&](std::size_t at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    const std::uint32_t w = number(16), h = number(20);
    // The format allows up to 2^31 - 1; more than a renderer can hold is a broken file.
    constexpr std::uint32_t kLargest = 16384;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        error = "'" + path + "' has an unusable size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

namespace {
std::uint32_t BigEndian(std::span<const std::uint8_t> b, std::size_t at, std::size_t count) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < count; ++i) v = (v << 8) | b[at + i];
    return v;
}
}  // namespace

// Reads only the header, and writes width and height only when it returns true.
bool Texture::ReadImageSize(std::span<const std::uint8_t> b, int& width, int& height) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::uint32_t w = 0, h = 0;
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        w = BigEndian(b, 16, 4);
        h = BigEndian(b, 20, 4);
    } else if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // JPEG: walk the marker segments to the first start-of-frame, which holds the size.
        std::size_t at = 2;
        for (;;) {
            while (at < b.size() && b[at] == 0xFF && at + 1 < b.size() && b[at + 1] == 0xFF) ++at;  // fill bytes
            // A segment needs two marker bytes and two length bytes. Data that ends early or is
            // out of step with the markers is refused.
            if (at + 4 > b.size() || b[at] != 0xFF) return false;
            const std::uint8_t marker = b[at + 1];
            const std::size_t length = BigEndian(b, at + 2, 2);
            if (length < 2) return false;
            const bool startOfFrame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) {
                if (at + 9 > b.size()) return false;
                // After the marker and length comes one precision byte, then the height before the
                // width, so they sit at offsets 5 and 7.
                h = BigEndian(b, at + 5, 2);
                w = BigEndian(b, at + 7, 2);
                break;
            }
            if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan data first
            // The length counts its own two bytes but not the marker's two: a segment at 2 with
            // length 16 is followed by one at 20. As length is at least 2, each round moves
            // forward.
            at += 2 + length;
        }
    } else {
        return false;
    }
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture> Texture::DecodeImage(std::span<const std::uint8_t> bytes, int maxSide, std::string& error,
                                              std::string name) {
    int width = 0, height = 0;
    // The size is checked on the header alone, so a picture over maxSide is refused before memory
    // is spent on decoding it.
    if (!ReadImageSize(bytes, width, height)) {
        error = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (width > maxSide || height > maxSide) {
        error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", more than " +
                std::to_string(maxSide) + " pixels on a side";
        return nullptr;
    }
    SDL_Surface* s = ImageLibrary::Decode(bytes, error);
    if (!s) return nullptr;
    if (s->w != width || s->h != height) {  // the header lied about what the data holds
        SDL_FreeSurface(s);
        error = "the picture's data does not match its header's size";
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

std::shared_ptr<Texture> Texture::OpenPng(const std::string& path, std::string& error) {
    int width = 0, height = 0;
    if (!ReadPngSize(path, width, height, error)) return nullptr;
    return std::shared_ptr<Texture>(new Texture(path, width, height));
}

void Texture::Decode() const {
    // The path is taken out before the attempt, so a file that fails is logged once and not tried
    // again at each Surface call.
    const std::string path = std::move(pendingPath_);
    pendingPath_.clear();
    std::string error;
    auto decoded = LoadPng(path, error);
    // The size was already given out when the file was opened, so a file that has since changed
    // size is refused rather than letting width_ and height_ disagree with the surface.
    if (decoded && (decoded->width_ != width_ || decoded->height_ != height_))
        error = "its size changed to " + std::to_string(decoded->width_) + "x" + std::to_string(decoded->height_) +
                " after it was opened as " + std::to_string(width_) + "x" + std::to_string(height_);
    if (!decoded || !error.empty()) {
        Log::Error("[Texture] Could not decode '" + path + "': " + error);
        return;
    }
    // After the swap the temporary texture holds the null surface, so its destructor does not free
    // the pixels taken from it.
    std::swap(surface_, decoded->surface_);
    opaqueMask_.clear();  // the pixels say it again
}

SDL_Surface* Texture::Surface() const {
    if (!surface_ && !pendingPath_.empty()) Decode();
    if (pendingPaint_) {
        // Moved out and cleared before it runs, so a paint function that reads this texture does
        // not start itself again. A result of the wrong size is dropped and the earlier pixels
        // stay.
        const auto paint = std::move(pendingPaint_);
        pendingPaint_ = nullptr;
        const std::vector<std::uint32_t> rgba = paint();
        if (surface_ && rgba.size() == static_cast<std::size_t>(width_) * height_) Fill(surface_, rgba);
    }
    return surface_;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    // Marks the pixels as in use by the CPU, so ReleasePixels refuses until DoneReading. Without
    // this, a loop over pixels could decode the file again after each release.
    readOnCpu_ = true;
    if (!Surface() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* px = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Pack(px[0], px[1], px[2], px[3]);
}

bool Texture::IsOpaqueIn(const Rect& source) const {
    if (!KnowsOpacity()) return false;
    // Rounds inwards and clips to the texture, so only whole pixels inside count: x 0.5 with width
    // 3 checks columns 1 and 2. A rectangle holding no whole pixel is not called opaque.
    const int x0 = std::max(0, static_cast<int>(std::ceil(source.x)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(source.y)));
    const int x1 = std::min(width_, static_cast<int>(std::floor(source.x + source.w)));
    const int y1 = std::min(height_, static_cast<int>(std::floor(source.y + source.h)));
    if (x0 >= x1 || y0 >= y1) return false;
    // Answers from the flags Release saved, so asking does not decode the file again.
    if (!IsDecoded()) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!opaqueMask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(x)])
                    return false;
        return true;
    }
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = x0; x < x1; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

void Texture::Update(const std::vector<std::uint32_t>& rgba) {
    if (rgba.size() != static_cast<std::size_t>(width_) * height_) return;
    pendingPaint_ = nullptr;  // these pixels replace the ones still to paint
    if (!Surface()) return;
    Fill(surface_, rgba);
    file_.clear();  // no longer the file's pixels: they stay
    ++version_;
}

void Texture::UpdateLater(std::function<std::vector<std::uint32_t>()> paint) {
    if (!paint || IsDestroyed()) return;
    pendingPaint_ = std::move(paint);
    file_.clear();
    // The version rises now, before the paint runs, so a holder of derived data sees the change at
    // once. A second call before the next read replaces the first paint, which then never runs.
    ++version_;
}

bool Texture::ReleasePixels() {
    if (readOnCpu_) return false;
    return Release();
}

void Texture::DoneReading() const {
    readOnCpu_ = false;
    // Once a release has succeeded, pixels decoded again for a read are dropped when that read
    // ends.
    if (letGo_) Release();
}

bool Texture::Release() const {
    // Refuses whenever the pixels could not be had again from the file, or when a paint is still
    // waiting.
    if (!surface_ || pendingPaint_ || file_.empty() || IsDestroyed()) return false;
    // The flags must be taken while the surface still exists, as IsOpaqueIn relies on them
    // afterwards.
    opaqueMask_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), false);
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < width_; ++x)
            opaqueMask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
                row[x * 4 + 3] == 255;
    }
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    pendingPath_ = file_;
    letGo_ = true;
    return true;
}

void Texture::Destroy() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // The waiting path and paint go too, or a later Surface call would bring pixels back to a
    // destroyed texture.
    pendingPath_.clear();
    pendingPaint_ = nullptr;
    opaqueMask_.clear();
    MarkDestroyed();
}

}  // namespace Engine
