/*
 * Turns a sprite's pixels into an SDL colour cursor. SetImage records the image and hotspot and
 * counts the change even when no window exists, then Apply builds the cursor if there is a window
 * and SDL's video is running.
 */
#include "platform/ui/SystemPointer.h"

#include <SDL.h>

#include <cmath>

namespace Engine {

SystemPointer::~SystemPointer() {
    if (cursor_) SDL_FreeCursor(cursor_);
}

void SystemPointer::SetImage(const std::shared_ptr<Sprite>& sprite, Vec2 hotspot) {
    if (sprite == image_ && hotspot.x == hotspot_.x && hotspot.y == hotspot_.y) return;
    image_ = sprite;
    hotspot_ = hotspot;
    ++changes_;
    Apply();
}

void SystemPointer::Apply() {
    if (!window_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Cursor* next = nullptr;
    if (image_ && image_->GetTexture() && !image_->IsDestroyed()) {
        const Rect r = image_->TextureRect();
        const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
        SDL_Surface* surface =
            w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888) : nullptr;
        if (surface) {
            SDL_LockSurface(surface);
            for (int y = 0; y < h; ++y) {
                // PixelAt packs red into the top byte, the layout RGBA8888 names for a 32-bit
                // word, so whole words can be stored.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < w; ++x)
                    row[x] = image_->GetTexture()->PixelAt(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
            }
            SDL_UnlockSurface(surface);
            next = SDL_CreateColorCursor(surface, static_cast<int>(std::lround(hotspot_.x)),
                                         static_cast<int>(std::lround(hotspot_.y)));
            SDL_FreeSurface(surface);
        }
    }
    // A null sprite or a failed SDL step leaves next null and brings the default arrow. The old
    // cursor is freed only after its replacement is set.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = next;
}

}  // namespace Engine
