#include "platform/ui/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Engine {

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
    width_ = surface ? surface->w : 0;
    height_ = surface ? surface->h : 0;
}

Texture::~Texture() {
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {
std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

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
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(s, path));
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* px = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Pack(px[0], px[1], px[2], px[3]);
}

void Texture::Update(const std::vector<std::uint32_t>& rgba) {
    if (!surface_ || rgba.size() != static_cast<std::size_t>(width_) * height_) return;
    Fill(surface_, rgba);
    ++version_;
}

void Texture::Destroy() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    MarkDestroyed();
}

}  // namespace Engine
