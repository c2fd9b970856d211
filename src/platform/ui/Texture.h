#pragma once
// Pixels a renderer can draw: a PNG file or pixels made in code. The renderer uploads a texture
// the first time it draws it (again after Update), so textures can be made without a window.
// A PNG opened with OpenPng knows its size from the file's header at once and decodes its
// pixels the first time something draws or reads them: art that is never shown costs no memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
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
    // Reads only the PNG's header now (null, with the reason in `error`, when the file is not a
    // PNG); the pixels come on first use. A file that then fails to decode, or no longer has the
    // header's size, logs one error and draws as nothing (PixelAt gives 0).
    static std::shared_ptr<Texture> OpenPng(const std::string& path, std::string& error);
    // A PNG or JPEG picture held in memory (a downloaded file). Its size is read from the
    // header first: a picture wider or higher than `maxSide` pixels, a header that does not
    // read, or any other format gives null with the reason in `error`, before anything is
    // decoded; so does a file that then fails to decode.
    static std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, int maxSide, std::string& error,
                                                std::string name = {});
    // The width and height a PNG's or JPEG's header gives; false for anything else.
    static bool ReadImageSize(std::span<const std::uint8_t> bytes, int& width, int& height);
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
    // Whether every pixel of `source` (texture pixels, whole pixels inside it) is fully opaque;
    // false while the pixels are not in memory, which this never decodes, and for an empty or
    // outside rectangle.
    bool IsOpaqueIn(const Rect& source) const;
    // Replaces the pixels (same size); renderers upload the new version.
    void Update(const std::vector<std::uint32_t>& rgba);
    // Replaces the pixels with what `paint` returns (same size), made the first time something
    // draws or reads them: a picture nobody looks at is never painted. Renderers upload the new
    // version; a later Update or UpdateLater replaces it unpainted. A result of another size
    // leaves the old pixels.
    void UpdateLater(std::function<std::vector<std::uint32_t>()> paint);
    std::uint64_t Version() const { return version_; }
    // The pixels in 32-bit RGBA order, for renderers (decoded now when still waiting); null when
    // there are none.
    SDL_Surface* Surface() const;
    // Whether the pixels are in memory (false for an opened PNG nothing has drawn or read yet,
    // and while pixels given to UpdateLater wait to be painted).
    bool IsDecoded() const { return surface_ != nullptr && !pendingPaint_; }

    // Frees the decoded pixels of a picture opened from a file once a renderer holds its own
    // copy: they are decoded again when next read or uploaded, and a mask of the opaque pixels
    // stays, so IsOpaqueIn still answers. Pixels made or painted in code stay (they cannot be
    // made again), and so do those of a picture read on the CPU (PixelAt) before. True when
    // freed.
    bool ReleasePixels();
    // A CPU reader that has copied what it needed (a still painted from the picture) gives the
    // pixels back: PixelAt's reads no longer keep them, so a picture the renderer already holds
    // is let go again now and any other at its upload (a later read decodes it again).
    void DoneReading() const;
    // Whether IsOpaqueIn can tell (the pixels, or the mask of a released picture, are known).
    bool KnowsOpacity() const { return IsDecoded() || !opaqueMask_.empty(); }

    // Frees the pixels; handles to it test false from now on.
    void Destroy();

private:
    Texture(SDL_Surface* surface, std::string name);
    Texture(std::string pendingPath, int width, int height);
    void Decode() const;
    bool Release() const;
    // Decoded on first use (see OpenPng): the pixels are a cache of the file.
    mutable SDL_Surface* surface_ = nullptr;
    // The PNG still to decode; empty once tried.
    mutable std::string pendingPath_;
    mutable std::function<std::vector<std::uint32_t>()> pendingPaint_;  // see UpdateLater
    int width_ = 0, height_ = 0;
    std::string name_;
    std::uint64_t version_ = 1;
    std::string file_;                      // the PNG it was opened from, decoded again after a release
    mutable std::vector<bool> opaqueMask_;  // after a release: which pixels are fully opaque
    mutable bool readOnCpu_ = false;        // PixelAt read it: its pixels stay
    mutable bool letGo_ = false;            // released once: the renderer holds its own copy
};

}  // namespace Engine
