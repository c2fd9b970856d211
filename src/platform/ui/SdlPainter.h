#pragma once
// The Painter over an SDL renderer (window or off-screen): uploads textures on first use,
// renders text with SDL_ttf and keeps the results while they are drawn. Only the display
// includes this header.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Painter.h"

namespace Engine {

class SpriteLibrary;

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, FontFiles fonts);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Drops uploads of textures that are gone and text not drawn for a while.
    void EndFrame();
    // Uploads a texture now (decoding it first when it waits to be), as its first drawing would;
    // false when it cannot be drawn.
    bool Prepare(const Texture& texture) { return Uploaded(texture) != nullptr; }

    void FillRect(const Rect& screen, Color color) override;
    void DrawTexture(const Texture& texture, const Rect& source, const Rect& screen, Color tint,
                     const DrawOptions& options) override;
    void DrawText(const std::string& text, const TextStyle& style, const Rect& screen, Color color) override;
    void DrawMesh(const Texture& texture, const std::vector<MeshVertex>& vertices, const std::vector<int>& indices,
                  Color tint) override;
    void DrawOpaqueMesh(const Texture& texture, const std::vector<MeshVertex>& vertices,
                        const std::vector<int>& indices, Color tint) override;
    bool BeginKept(Color background) override;
    void EndKept() override;
    bool DrawKept() override;
    // The renderer lost its target textures (a device reset): the kept picture is gone.
    void DropKept();
    void SetClip(const std::optional<Rect>& clip) override;
    std::shared_ptr<Sprite> SpriteAt(const std::string& address) override;

private:
    struct Upload {
        std::weak_ptr<Object> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* Uploaded(const Texture& texture);
    TTF_Font* Font(bool bold, int pixelSize);
    // Text with colour runs: laid out word by word (wrapped at `wrapWidth`, 0 for new lines
    // only), each run rendered in its colour, the rest in `color`; white-tinted when drawn.
    SDL_Surface* RenderRichText(TTF_Font* font, const std::string& text, int wrapWidth, float alignX, Color color);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    FontFiles fontFiles_;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::vector<SDL_Vertex> meshScratch_;
    bool opaqueMesh_ = false;      // the mesh being drawn is written without blending
    SDL_Texture* kept_ = nullptr;  // the kept picture, the size of the output
    int keptW_ = 0, keptH_ = 0;
    bool keptValid_ = false;
    bool keeping_ = false;  // drawing goes into the kept picture
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> missingFonts_;
    std::unordered_map<std::string, RenderedText> texts_;
    std::string textKey_;  // the key of the text being drawn, its room kept
    std::uint64_t frame_ = 0;
    // A picture was uploaded this frame: the decoded pixels it (or a still painted from other
    // pictures) let go go back to the system at the frame's end.
    bool uploadedThisFrame_ = false;
};

}  // namespace Engine
