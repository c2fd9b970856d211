/*
 * Draws the world's sprites and tile runs in list order through a painter, leaving out what an
 * opaque, screen-filling sprite hides and reusing a kept picture of the leading pieces that stay
 * still. A piece is one sprite or one tile run. DrawWorld picks the first shown sprite, has
 * Describe write each piece down as 32-bit words, compares them with the previous description, and
 * draws what the kept picture does not hold. Describe and DrawPieces must walk the pieces in the
 * same order, because the kept count is a position in it.
 */
#include "platform/ui/SpriteShading.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"

namespace Engine {

namespace {

// Copies the bits rather than converting, so the smallest change of a float gives a different
// word.
void Put(std::vector<std::uint32_t>& words, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    words.push_back(bits);
}
// Low half first, so a change in either half shows: 0x100000002 becomes 2, 1.
void Put(std::vector<std::uint32_t>& words, std::uint64_t value) {
    words.push_back(static_cast<std::uint32_t>(value));
    words.push_back(static_cast<std::uint32_t>(value >> 32));
}
void Put(std::vector<std::uint32_t>& words, const void* pointer) {
    Put(words, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
}
void Put(std::vector<std::uint32_t>& words, const Rect& r) {
    Put(words, r.x);
    Put(words, r.y);
    Put(words, r.w);
    Put(words, r.h);
}
void Put(std::vector<std::uint32_t>& words, Color c) {
    Put(words, c.r);
    Put(words, c.g);
    Put(words, c.b);
    Put(words, c.a);
}

// The screens' worth of pixels a rectangle covers on a screen of this size.
float Fill(const Rect& r, Vec2 screen) {
    // Clipped to the screen before measuring: on a 100 by 100 screen, a full-height rectangle from
    // x -50 to 50 counts as 0.5.
    const float w = std::min(r.x + r.w, screen.x) - std::max(r.x, 0.0f);
    const float h = std::min(r.y + r.h, screen.y) - std::max(r.y, 0.0f);
    return w > 0 && h > 0 && screen.x > 0 && screen.y > 0 ? w * h / (screen.x * screen.y) : 0.0f;
}

}  // namespace

bool SpriteShading::Pieces::Same(const Pieces& other, std::size_t piece) const {
    // A piece that either description lacks counts as changed. `ends` holds running offsets: with
    // {5, 12}, piece 1 is words 5 to 11, and it may start elsewhere in the other list.
    if (piece >= ends.size() || piece >= other.ends.size()) return false;
    const std::size_t begin = piece ? ends[piece - 1] : 0, otherBegin = piece ? other.ends[piece - 1] : 0;
    const std::size_t size = ends[piece] - begin;
    if (other.ends[piece] - otherBegin != size) return false;
    return std::equal(words.begin() + static_cast<std::ptrdiff_t>(begin),
                      words.begin() + static_cast<std::ptrdiff_t>(begin + size),
                      other.words.begin() + static_cast<std::ptrdiff_t>(otherBegin));
}

void SpriteShading::DrawWorld(Painter& painter, const WorldSprites& world, std::optional<Vec2> screen,
                              std::optional<Color> background) {
    const auto& items = world.Items();
    const auto& runs = world.TileRuns();
    const std::size_t first = screen ? FirstShown(world, *screen) : 0;
    // The tile runs drawn before the first shown sprite lie under it.
    std::size_t next = 0;
    while (first > 0 && next < runs.size() && runs[next].before <= first) ++next;
    // With 10 sprites, the fifth shown first (index 4), and 2 of 6 tile runs under it, 6 sprites
    // and 4 runs make 10 pieces.
    const std::size_t pieces = (items.size() - first) + (runs.size() - next);
    // Keeping a picture needs a screen size and a background to lay under it. Without them
    // everything shown is drawn directly, and a zero count makes a later call paint the picture
    // anew.
    if (!screen || !background) {
        kept_ = 0;
        DrawPieces(painter, world, first, next, 0, pieces);
        return;
    }

    // How long each piece has drawn the same, and the longest still run of leading pieces.
    std::swap(now_, last_);
    // After the swap `last_` is the previous description, and the older one in `now_` is
    // overwritten.
    Describe(world, first, next, *screen);
    // The kept picture was begun with the old colour, so another background makes it stale.
    if (!(keptBackground_ == *background)) kept_ = 0;
    stillFor_.resize(pieces, 0);
    std::size_t still = 0;
    float fill = 0, stillFill = 0;
    bool leading = true;
    for (std::size_t i = 0; i < pieces; ++i) {
        // Counts up to kStillFrames and starts over at 0 on a change. Pieces behind the leading
        // run are counted too, so they can join it as soon as the piece that ended it settles.
        stillFor_[i] = now_.Same(last_, i) ? std::min(stillFor_[i] + 1, kStillFrames) : 0;
        if (!leading) continue;
        // The run stops at the first piece still in motion: keeping a later one would lay it under
        // that piece instead of over it.
        if (stillFor_[i] < kStillFrames) {
            leading = false;
            continue;
        }
        // Overlaps add up, as each layer is drawn: two screen-filling sprites make 2.
        fill += now_.fill[i];
        still = i + 1;
        stillFill = fill;
    }
    // A kept picture costs a screen's worth of opaque pixels to lay: only worth it when what it
    // holds covers more.
    if (stillFill < 1.0f) still = 0;

    std::size_t from = 0;
    // An equal count means the picture is current: had a piece in it changed, its counter would be
    // 0 and the run shorter. When the painter no longer has the picture, it is painted again
    // below.
    if (still > 0 && still == kept_ && painter.DrawKept()) {
        from = kept_;
    } else if (still > 0) {
        // Cleared first, so if the painter refuses at a later step, `from` stays 0 and every piece
        // is drawn directly.
        kept_ = 0;
        if (painter.BeginKept(*background)) {
            DrawPieces(painter, world, first, next, 0, still);
            painter.EndKept();
            if (painter.DrawKept()) {
                kept_ = still;
                keptBackground_ = *background;
                from = still;
            }
        }
    } else {
        kept_ = 0;
    }
    DrawPieces(painter, world, first, next, from, pieces);
}

// Skipped pieces are counted as well, so `from` and `to` mean the same positions as in Describe;
// `run` must be the first tile run not hidden under `first`.
void SpriteShading::DrawPieces(Painter& painter, const WorldSprites& world, std::size_t first, std::size_t run,
                               std::size_t from, std::size_t to) {
    const auto& items = world.Items();
    const auto& runs = world.TileRuns();
    std::size_t piece = 0;
    // Goes one past the last sprite to reach the tile runs drawn over it, whose `before` equals
    // the number of sprites.
    for (std::size_t i = first; i <= items.size() && piece < to; ++i) {
        for (; run < runs.size() && runs[run].before == i && piece < to; ++run, ++piece)
            if (piece >= from) DrawTiles(painter, world, runs[run]);
        if (i < items.size() && piece < to) {
            if (piece >= from) DrawSprite(painter, items[i]);
            ++piece;
        }
    }
}

// Whatever changes the look of a piece must be written here. An input that drawing uses but this
// leaves out would let an outdated kept picture stay on screen.
void SpriteShading::Describe(const WorldSprites& world, std::size_t first, std::size_t run, Vec2 screen) {
    now_.Clear();
    const auto& items = world.Items();
    const auto& runs = world.TileRuns();
    const auto& tiles = world.Tiles();
    auto& words = now_.words;
    auto texture = [this, &words](const std::shared_ptr<Texture>& t) {
        // The address tells textures apart, and the version tells a repainted texture from its
        // earlier self.
        Put(words, t.get());
        Put(words, t ? t->Version() : 0);
        // Holding the texture keeps its address from passing to a new one while this description
        // is compared. Only neighbouring repeats are skipped; holding one twice does no harm.
        if (t && (now_.held.empty() || now_.held.back() != t)) now_.held.push_back(t);
    };
    auto end = [this](float fill) {
        now_.ends.push_back(now_.words.size());
        now_.fill.push_back(fill);
    };
    for (std::size_t i = first; i <= items.size(); ++i) {
        for (; run < runs.size() && runs[run].before == i; ++run) {
            const WorldTileRun& r = runs[run];
            words.push_back(r.opaque ? 1u : 0u);
            texture(r.texture);
            float fill = 0;
            for (std::size_t t = r.first; t < r.first + r.count; ++t) {
                Put(words, tiles[t].source);
                Put(words, tiles[t].screen);
                Put(words, tiles[t].tint);
                fill += Fill(tiles[t].screen, screen);
            }
            end(fill);
        }
        if (i == items.size()) break;
        const WorldSprite& item = items[i];
        // The 2 marks a sprite, where a tile run starts with 0 or 1. Flipped in x alone gives 2 +
        // 4 = 6; the 16 announces the two words of the centre further on.
        words.push_back(2u | (item.options.flipX ? 4u : 0u) | (item.options.flipY ? 8u : 0u) |
                        (item.options.center ? 16u : 0u));
        texture(item.sprite ? item.sprite->GetTexture() : nullptr);
        if (item.sprite) Put(words, item.sprite->TextureRect());
        Put(words, item.screenRect);
        Put(words, item.options.angle);
        if (item.options.center) {
            Put(words, item.options.center->x);
            Put(words, item.options.center->y);
        }
        Put(words, item.renderer ? item.renderer->color : Color::White());
        if (const MaterialPropertyBlock* properties = item.renderer ? item.renderer->Properties() : nullptr) {
            Put(words, properties->GetFloat(Desaturate));
            for (auto [use, picture] : {std::pair{UseDecal1, DecalTexture1}, std::pair{UseDecal2, DecalTexture2}}) {
                Put(words, properties->GetFloat(use));
                const auto& decal = properties->GetTexture(picture);
                Put(words, decal.get());
                if (decal) {
                    // A destroyed decal is no longer drawn though its pointer is unchanged, so the
                    // flag must be part of the comparison.
                    words.push_back(decal->IsDestroyed() ? 1u : 0u);
                    texture(decal->GetTexture());
                    Put(words, decal->TextureRect());
                }
            }
        }
        end(Fill(item.Bounds(), screen));
    }
}

// Searches from the last sprite back, since the frontmost cover hides the most. Without a cover
// the result is 0 and drawing starts at the beginning.
std::size_t SpriteShading::FirstShown(const WorldSprites& world, Vec2 screen) {
    const auto& items = world.Items();
    for (std::size_t i = items.size(); i-- > 0;)
        if (CoversOpaque(items[i], screen)) return i;
    return 0;
}

// Answers no in doubt, which only costs drawing, while a wrong yes would make the things beneath
// vanish. Material values need no test: greying keeps alpha, and decals are laid on top.
bool SpriteShading::CoversOpaque(const WorldSprite& item, Vec2 screen) {
    const Rect& r = item.screenRect;
    if (!item.sprite || item.options.angle != 0) return false;
    if (item.renderer && item.renderer->color.a < 1) return false;
    if (r.x > 0 || r.y > 0 || r.x + r.w < screen.x || r.y + r.h < screen.y) return false;
    const auto& texture = item.sprite->GetTexture();
    if (!texture || !texture->KnowsOpacity()) return false;
    Opacity& known = opacity_[item.sprite.get()];
    // The key is a bare address that another sprite may take later, so an answer holds only for
    // the same texture, version and rectangle. Reading the pixels is thus repeated only after a
    // change.
    if (known.texture.lock() != texture || known.version != texture->Version() ||
        !(known.rect == item.sprite->TextureRect())) {
        known = {texture, texture->Version(), item.sprite->TextureRect(),
                 texture->IsOpaqueIn(item.sprite->TextureRect())};
    }
    return known.opaque;
}

void SpriteShading::DrawSprite(Painter& painter, const WorldSprite& item) {
    const auto& texture = item.sprite->GetTexture();
    if (!texture) return;
    const MaterialPropertyBlock* properties = item.renderer ? item.renderer->Properties() : nullptr;
    const Color tint = item.renderer ? item.renderer->color : Color::White();
    if (!properties) {
        painter.DrawTexture(*texture, item.sprite->TextureRect(), item.screenRect, tint, item.options);
        return;
    }
    const float grey = std::clamp(properties->GetFloat(Desaturate), 0.0f, 1.0f);
    painter.DrawTexture(Greyed(texture, grey), item.sprite->TextureRect(), item.screenRect, tint, item.options);
    // The decals cover the sprite's rectangle, greyed with it.
    const std::pair<std::uint32_t, std::uint32_t> decals[] = {{UseDecal1, DecalTexture1}, {UseDecal2, DecalTexture2}};
    for (const auto& [use, picture] : decals) {
        // The material value is a float used as a switch, on from 0.5. The second decal is drawn
        // over the first, both with the sprite's tint, flips and angle.
        if (properties->GetFloat(use) < 0.5f) continue;
        const auto& decal = properties->GetTexture(picture);
        if (!decal || decal->IsDestroyed() || !decal->GetTexture()) continue;
        painter.DrawTexture(Greyed(decal->GetTexture(), grey), decal->TextureRect(), item.screenRect, tint,
                            item.options);
    }
}

void SpriteShading::DrawTiles(Painter& painter, const WorldSprites& world, const WorldTileRun& run) {
    if (!run.texture || run.count == 0) return;
    // Texture coordinates are fractions of the size: pixel 32 of 128 is 0.25. The minimum of 1
    // avoids dividing by zero.
    const float tw = static_cast<float>(std::max(1, run.texture->Width()));
    const float th = static_cast<float>(std::max(1, run.texture->Height()));
    vertices_.clear();
    indices_.clear();
    Color tint = Color::White();
    const auto& tiles = world.Tiles();
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
        const WorldTile& t = tiles[i];
        // The mesh is drawn with a single tint, the last tile's, so the tiles of a run need to
        // share one.
        tint = t.tint;
        const int base = static_cast<int>(vertices_.size());
        const float u0 = t.source.x / tw, v0 = t.source.y / th;
        const float u1 = (t.source.x + t.source.w) / tw, v1 = (t.source.y + t.source.h) / th;
        const Rect& s = t.screen;
        vertices_.push_back({{s.x, s.y}, {u0, v0}});
        vertices_.push_back({{s.x + s.w, s.y}, {u1, v0}});
        vertices_.push_back({{s.x + s.w, s.y + s.h}, {u1, v1}});
        vertices_.push_back({{s.x, s.y + s.h}, {u0, v1}});
        // The corners run clockwise from the top left, and two triangles share the diagonal from 0
        // to 2. The third tile starts at 8 and gets 8, 9, 10, 8, 10, 11.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (run.opaque)
        painter.DrawOpaqueMesh(*run.texture, vertices_, indices_, tint);
    else
        painter.DrawMesh(*run.texture, vertices_, indices_, tint);
}

const Texture& SpriteShading::Greyed(const std::shared_ptr<Texture>& texture, float amount) {
    // Twenty steps limit a fade to 20 copies of a texture: 0.52 gives step 10, half grey, while
    // 0.02 rounds to 0 and the texture itself is returned.
    const int steps = static_cast<int>(std::lround(std::clamp(amount, 0.0f, 1.0f) * 20));
    if (steps == 0) return *texture;
    // Steps reach 20 at most, below the factor 32, so they do not run into the keys of the next
    // address.
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(texture.get()) * 32u + static_cast<std::uint64_t>(steps);
    Grey& grey = greyed_[key];
    if (grey.copy && grey.source.lock() == texture && grey.version == texture->Version()) return *grey.copy;
    // Made anew: the first time, or the texture changed (or another took its address).
    const float t = static_cast<float>(steps) / 20.0f;
    const int w = texture->Width(), h = texture->Height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = texture->PixelAt(x, y);
            const float r = static_cast<float>(p >> 24 & 0xFF), g = static_cast<float>(p >> 16 & 0xFF);
            const float b = static_cast<float>(p >> 8 & 0xFF);
            // The weights add up to 1, so greys and white stay as they are. At half strength (200,
            // 100, 0) has a brightness of 118.5 and becomes (159, 109, 59).
            const float l = 0.299f * r + 0.587f * g + 0.114f * b;
            auto mix = [&](float c) { return static_cast<std::uint32_t>(std::lround(c + (l - c) * t)) & 0xFF; };
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                mix(r) << 24 | mix(g) << 16 | mix(b) << 8 | (p & 0xFF);
        }
    }
    // The source is held weakly, so a copy does not keep its texture alive, and a new texture at
    // the old address fails the check above.
    grey.source = texture;
    grey.version = texture->Version();
    grey.copy = Texture::FromPixels(w, h, pixels, texture->Name() + "#Grey" + std::to_string(steps));
    // The copy is a texture of its own, so the smoothing choice has to be carried over for it to
    // be drawn like its source.
    grey.copy->smooth = texture->smooth;
    return *grey.copy;
}

}  // namespace Engine
