#pragma once
// Pixels a renderer can draw: a PNG file or pixels made in code. The renderer uploads a texture
// the first time it draws it (again after Update), so textures can be made without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

struct SDL_Surface;

namespace Engine {

class Texture : public Object {
public:
    // Pixels as 0xRRGGBBAA, row by row from the top-left corner.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<std::uint32_t>& rgba,
                                               std::string name = {});
    // Null on failure, with the reason in `error`.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // Scaled with linear filtering, or nearest-neighbour (pixel art, the missing-art checker).
    bool smooth = true;

    // 0xRRGGBBAA at a pixel (0 outside).
    std::uint32_t PixelAt(int x, int y) const;
    // Replaces the pixels (same size); renderers upload the new version.
    void Update(const std::vector<std::uint32_t>& rgba);
    std::uint64_t Version() const { return version_; }
    // The pixels in 32-bit RGBA order, for renderers.
    SDL_Surface* Surface() const { return surface_; }

    // Frees the pixels; handles to it test false from now on.
    void Destroy();

private:
    Texture(SDL_Surface* surface, std::string name);
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
