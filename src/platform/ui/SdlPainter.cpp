/*
 * Draws rectangles, textures, meshes and text through an SDL renderer and caches what is costly to
 * make: uploads by the address of their source texture, rendered texts by a key of what shapes
 * them, fonts by weight and size. Draw calls fill the caches on demand; EndFrame counts the frames
 * and drops uploads whose source is gone and texts long undrawn. BeginKept and EndKept enclose
 * drawing that goes to an off-screen picture, which DrawKept copies to the screen for as long as
 * the output size stays the same.
 */
#include "platform/ui/SdlPainter.h"

#include <malloc.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Texture.h"

namespace Engine {

namespace {
// A text left undrawn for this many EndFrame calls loses its texture; at 60 frames a second that
// is five seconds.
constexpr std::uint64_t kTextKeepFrames = 300;

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// SDL keeps these values on the texture, so a draw has to set its own or it would inherit the tint
// of the one before.
void Modulate(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, c.R8(), c.G8(), c.B8());
    SDL_SetTextureAlphaMod(t, c.A8());
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SpriteLibrary& sprites, FontFiles fonts)
    : renderer_(renderer), sprites_(sprites), fontFiles_(std::move(fonts)) {}

// The renderer is only borrowed and must still exist here, because SDL frees a renderer's textures
// along with it.
SdlPainter::~SdlPainter() {
    if (kept_) SDL_DestroyTexture(kept_);
    for (auto& [k, u] : uploads_) SDL_DestroyTexture(u.texture);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts_) FontLibrary::Get().CloseFont(f);
}

void SdlPainter::EndFrame() {
    ++frame_;
    if (uploadedThisFrame_) {
        // The pixels let go are large blocks the allocator would otherwise keep for itself.
        ::malloc_trim(0);
        uploadedThisFrame_ = false;
    }
    // The map holds raw SDL pointers, so the predicate itself destroys the texture of an entry it
    // gives up. The weak owner lets it ask about the source without keeping that alive.
    std::erase_if(uploads_, [](auto& kv) {
        auto owner = kv.second.owner.lock();
        if (owner && !owner->IsDestroyed()) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    std::erase_if(texts_, [this](auto& kv) {
        // A text last drawn in frame 10 survives while the counter reads up to 309 and goes when
        // it reaches 310.
        if (frame_ - kv.second.lastFrame < kTextKeepFrames) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

// Returns the renderer's copy of a texture, making it on first use or when the old one is stale.
// The cache keeps ownership; null means there is nothing to draw, and the draw calls then return
// quietly.
SDL_Texture* SdlPainter::Uploaded(const Texture& texture) {
    if (texture.IsDestroyed()) return nullptr;
    // An upload of these pixels is drawn as it is, though the texture may have let its own copy
    // go since (a released picture is decoded only for a new upload).
    auto it = uploads_.find(&texture);
    if (it != uploads_.end()) {
        auto owner = it->second.owner.lock();
        // Same address, but another texture (the old one is gone) or new pixels: upload again.
        if (owner.get() == &texture && it->second.version == texture.Version()) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }
    if (!texture.Surface()) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, texture.Surface());
    if (!t) {
        Log::Error("[Display] Could not upload texture '" + texture.Name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The texture must be held by a shared_ptr: otherwise the weak pointer is empty and the entry
    // counts as stale at the next lookup. The version stored here is what later reveals changed
    // pixels.
    uploads_[&texture] = {const_cast<Texture&>(texture).weak_from_this(), t, texture.Version()};
    // The renderer's copy is the one drawn from now on: a picture read from a file lets its
    // decoded pixels go (read again from the file should the CPU or a new upload need them; a
    // picture the CPU has read keeps them).
    const_cast<Texture&>(texture).ReleasePixels();
    uploadedThisFrame_ = true;
    return t;
}

void SdlPainter::FillRect(const Rect& screen, Color c) {
    // Blend mode and draw colour are renderer state that other calls change, so they are set for
    // each rectangle; without blending the colour's alpha would have no effect.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_FRect r = ToSdl(screen);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::DrawTexture(const Texture& texture, const Rect& source, const Rect& screen, Color tint,
                             const DrawOptions& options) {
    SDL_Texture* t = Uploaded(texture);
    if (!t) return;
    Modulate(t, tint);
    // The source is cut at whole texels, while the destination keeps its fractions.
    SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                 static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
    SDL_FRect dst = ToSdl(screen);
    int flip = (options.flipX ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
    if (options.angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t, &src, &dst);
        return;
    }
    // SDL measures the pivot from the destination's top left corner, so half the size turns the
    // picture about its middle. The angle is in degrees, clockwise.
    SDL_FPoint center{screen.w * 0.5f, screen.h * 0.5f};
    if (options.center) center = {options.center->x, options.center->y};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, options.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

// Passes its wish to DrawMesh through a flag that is lowered again afterwards, so ordinary meshes
// still blend. A tint below full alpha needs blending and is drawn the usual way.
void SdlPainter::DrawOpaqueMesh(const Texture& texture, const std::vector<MeshVertex>& vertices,
                                const std::vector<int>& indices, Color tint) {
    opaqueMesh_ = tint.a >= 1.0f;
    DrawMesh(texture, vertices, indices, tint);
    opaqueMesh_ = false;
}

void SdlPainter::DrawMesh(const Texture& texture, const std::vector<MeshVertex>& vertices,
                          const std::vector<int>& indices, Color tint) {
    SDL_Texture* t = Uploaded(texture);
    if (!t || vertices.empty() || indices.empty()) return;
    Modulate(t, Color::White());  // the tint rides on the vertices
    const SDL_Color color{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    std::vector<SDL_Vertex>& out = meshScratch_;  // kept from call to call
    out.clear();
    // The uv goes through unscaled: SDL reads it as fractions of the texture, not as pixels.
    for (const auto& v : vertices) out.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
    // One draw call for the whole mesh.
    if (opaqueMesh_) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // The upload is shared by every draw of this texture, so blending must be put back or later
    // draws would lose their transparency.
    if (opaqueMesh_) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

// Opens each weight and size once and keeps it until the painter goes. A path that failed is
// remembered and not tried again at any size, so a missing file is logged once instead of every
// frame.
TTF_Font* SdlPainter::Font(bool bold, int px) {
    auto key = std::make_pair(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? fontFiles_.bold : fontFiles_.regular;
    if (missingFonts_.count(path)) return nullptr;
    const FontLibrary* ttf = nullptr;
    try {
        ttf = &FontLibrary::Get();
    } catch (const std::runtime_error& e) {
        missingFonts_.insert(path);
        Log::Error(std::string("[Display] Fonts unavailable: ") + e.what());
        return nullptr;
    }
    TTF_Font* f = ttf->OpenFont(path.c_str(), px);
    if (!f) {
        missingFonts_.insert(path);
        Log::Error("[Display] Could not open font '" + path + "': " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

// Renders a text once into a texture and from then on only tints and places it. Whatever changes
// the pixels must be part of the key, or a text would be drawn with another one's picture.
void SdlPainter::DrawText(const std::string& text, const TextStyle& style, const Rect& screen, Color color) {
    int px = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    // At least 1 when wrapping, since 0 would turn wrapping off: a rect 0.3 wide gives 1.
    int wrapWidth = style.wrap ? std::max(1, static_cast<int>(std::lround(screen.w))) : 0;
    Vec2 align = AnchorFractions(style.alignment);
    // Rich text is rendered in its colours: its key holds the text's colour, and it is drawn
    // with the colour's alpha alone.
    const bool rich = style.richText && RichText::HasMarkup(text);
    // The cache key is written into a string kept from call to call: a text drawn again (every
    // label, every frame) finds its texture without building a new one.
    std::string& key = textKey_;
    key.clear();
    auto put = [&key](auto number) {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        key.append(digits, end);
    };
    if (rich) {
        key += "rich|";
        put(static_cast<int>(color.R8()));
        key += ',';
        put(static_cast<int>(color.G8()));
        key += ',';
        put(static_cast<int>(color.B8()));
        key += '|';
    }
    // Plain text "Play", not bold, at 24 pixels, wrapped at 200 and centred, gets the key
    // "0|24|200|0.5|Play". The text comes last, so a '|' inside it cannot be taken for a
    // separator. Colour is left out for plain text, so one texture serves all its colours.
    put(static_cast<int>(style.bold));
    key += '|';
    put(px);
    key += '|';
    put(wrapWidth);
    key += '|';
    put(align.x);
    key += '|';
    key += text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = Font(style.bold, px);
        if (!font) return;
        // Alignment is a setting of the font, and texts of different alignment share one font, so
        // it is set before each rendering.
        FontLibrary::Get().SetFontWrappedAlign(font, align.x == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                                     : align.x == 1 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
        // White text, tinted when drawn; a wrap width of 0 breaks only at new lines.
        SDL_Surface* s = rich ? RenderRichText(font, text, wrapWidth, align.x, color)
                              : FontLibrary::Get().RenderUTF8_Blended_Wrapped(
                                    font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        // The size is read before the surface is freed, and the surface is freed before the null
        // check so that a failed upload does not leak it.
        RenderedText r{t, s->w, s->h, frame_};
        SDL_FreeSurface(s);
        if (!t) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        it = texts_.emplace(key, r).first;
    }
    RenderedText& r = it->second;
    // Each draw renews the stamp EndFrame goes by, so a text in steady use is never rendered
    // again.
    r.lastFrame = frame_;
    Modulate(r.texture, rich ? Color{1, 1, 1, color.a} : color);
    // The leftover space is shared out by the alignment: a text 80 wide in a rect 200 wide at x
    // 100, centred, starts at 100 + 120 * 0.5 = 160. A text wider than its rect has negative
    // leftover and hangs over.
    SDL_FRect dst{screen.x + (screen.w - r.w) * align.x, screen.y + (screen.h - r.h) * align.y, static_cast<float>(r.w),
                  static_cast<float>(r.h)};
    // Whole pixels keep the linearly filtered glyphs sharp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

// First lays the words and spaces out into lines, then draws each piece at its place on one
// transparent surface. The caller owns the result and must free it; null when the surface cannot
// be made.
SDL_Surface* SdlPainter::RenderRichText(TTF_Font* font, const std::string& text, int wrapWidth, float alignX,
                                        Color color) {
    struct Piece {
        std::string text;
        SDL_Color color;
        int x = 0, w = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int w = 0;
    };
    // Alpha stays full here because DrawText applies the text's alpha when it draws the texture.
    auto sdlColor = [](Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), 255}; };
    auto width = [font](const std::string& s) {
        int w = 0, h = 0;
        return FontLibrary::Get().SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
    };
    std::vector<Line> lines(1);
    auto place = [&](std::string piece, SDL_Color c, bool isSpace) {
        Line* line = &lines.back();
        const int w = width(piece);
        // Breaks only a line that already holds something, so a word wider than the wrap width
        // stands uncut on its own line. With a wrap width of 100 and a line at 75, a word of 40
        // would reach 115 and starts the next line at x 0.
        if (wrapWidth > 0 && !line->pieces.empty() && line->w + w > wrapWidth) {
            if (isSpace) return;  // a break swallows the space at it
            lines.emplace_back();
            line = &lines.back();
        }
        // Lines after the first drop their leading spaces, whether a wrap or a '\n' began them.
        if (isSpace && line->pieces.empty() && lines.size() > 1) return;
        line->pieces.push_back({std::move(piece), c, line->w, w});
        line->w += w;
    };
    for (const auto& run : RichText::Parse(text)) {
        const SDL_Color c = sdlColor(run.color.value_or(color));
        std::size_t at = 0;
        while (at < run.text.size()) {
            const char first = run.text[at];
            if (first == '\n') {
                lines.emplace_back();
                ++at;
                continue;
            }
            // Cuts the run into stretches of spaces and of other characters, the units `place` may
            // break between. A piece never spans two runs, as it has a single colour.
            const bool isSpace = first == ' ';
            std::size_t end = at;
            while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == isSpace) ++end;
            place(run.text.substr(at, end - at), c, isSpace);
            at = end;
        }
    }
    // Starts at 1 so that markup without any text still gets a valid surface.
    int widest = 1;
    for (const auto& line : lines) widest = std::max(widest, line.w);
    const int skip = std::max(1, FontLibrary::Get().FontLineSkip(font));
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, widest, skip * static_cast<int>(lines.size()), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With the widest line at 200, a line of 120 is moved by 40 when centred and by 80 when
        // aligned right.
        const int offset = static_cast<int>(std::lround((widest - lines[i].w) * alignX));
        for (const auto& piece : lines[i].pieces) {
            SDL_Surface* glyphs = FontLibrary::Get().RenderUTF8_Blended(font, piece.text.c_str(), piece.color);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // copied as rendered: no dark fringe
            SDL_Rect at{offset + piece.x, static_cast<int>(i) * skip, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, out, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

// Redirects drawing to the kept picture until EndKept. On false the drawing still goes where it
// went before, and EndKept has nothing to undo.
bool SdlPainter::BeginKept(Color background) {
    if (keeping_ || !SDL_RenderTargetSupported(renderer_)) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // A picture of another size could not be laid on the screen pixel for pixel, so it is made
    // anew.
    if (kept_ && (w != keptW_ || h != keptH_)) DropKept();
    if (!kept_) {
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!kept_) {
            Log::Error(std::string("[Display] Could not make the kept picture: ") + SDL_GetError());
            return false;
        }
        keptW_ = w;
        keptH_ = h;
        // Laid on the screen as it is: the picture is opaque, and it is drawn at its own size.
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    }
    // The old contents are about to be overwritten, so DrawKept must refuse them until EndKept has
    // finished the new picture.
    keptValid_ = false;
    if (SDL_SetRenderTarget(renderer_, kept_) != 0) return false;
    keeping_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.R8(), background.G8(), background.B8(), 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlPainter::EndKept() {
    if (!keeping_) return;
    keeping_ = false;
    // The picture counts as usable only once drawing is back on the screen.
    keptValid_ = SDL_SetRenderTarget(renderer_, nullptr) == 0;
}

// False means nothing was laid on the screen: no finished picture, one still being drawn, or an
// output size that has changed since. The caller then has to draw the scene itself.
bool SdlPainter::DrawKept() {
    if (!kept_ || !keptValid_ || keeping_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != keptW_ || h != keptH_) return false;
    return SDL_RenderCopy(renderer_, kept_, nullptr, nullptr) == 0;
}

void SdlPainter::DropKept() {
    // The renderer is turned away from the picture before it is destroyed, so it never targets a
    // freed texture.
    if (keeping_) SDL_SetRenderTarget(renderer_, nullptr);
    keeping_ = false;
    keptValid_ = false;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    keptW_ = keptH_ = 0;
}

void SdlPainter::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounded outward so that partly covered pixels stay visible: x 10.4 with a width of 5 becomes
    // 10 to 16.
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    int x1 = static_cast<int>(std::ceil(clip->x + clip->w)), y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    // An empty clip must still clip everything (a zero-sized rect would mean "no clip").
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    // One pixel beyond the top left corner, where nothing on the screen can match it.
    if (clip->w <= 0 || clip->h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

std::shared_ptr<Sprite> SdlPainter::SpriteAt(const std::string& address) { return sprites_.Get(address); }

}  // namespace Engine
