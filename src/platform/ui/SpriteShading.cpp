#include "platform/ui/SpriteShading.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"

namespace Engine {

void SpriteShading::DrawWorld(Painter& painter, const WorldSprites& world, std::optional<Vec2> screen) {
    const auto& items = world.Items();
    const auto& runs = world.TileRuns();
    const std::size_t first = screen ? FirstShown(world, *screen) : 0;
    // The tile runs drawn before the first shown sprite lie under it.
    std::size_t next = 0;
    while (first > 0 && next < runs.size() && runs[next].before <= first) ++next;
    for (std::size_t i = first; i <= items.size(); ++i) {
        while (next < runs.size() && runs[next].before == i) DrawTiles(painter, world, runs[next++]);
        if (i < items.size()) DrawSprite(painter, items[i]);
    }
}

std::size_t SpriteShading::FirstShown(const WorldSprites& world, Vec2 screen) {
    const auto& items = world.Items();
    for (std::size_t i = items.size(); i-- > 0;)
        if (CoversOpaque(items[i], screen)) return i;
    return 0;
}

bool SpriteShading::CoversOpaque(const WorldSprite& item, Vec2 screen) {
    const Rect& r = item.screenRect;
    if (!item.sprite || item.options.angle != 0) return false;
    if (item.renderer && item.renderer->color.a < 1) return false;
    if (r.x > 0 || r.y > 0 || r.x + r.w < screen.x || r.y + r.h < screen.y) return false;
    const auto& texture = item.sprite->GetTexture();
    if (!texture || !texture->KnowsOpacity()) return false;
    Opacity& known = opacity_[item.sprite.get()];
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
        if (properties->GetFloat(use) < 0.5f) continue;
        const auto& decal = properties->GetTexture(picture);
        if (!decal || decal->IsDestroyed() || !decal->GetTexture()) continue;
        painter.DrawTexture(Greyed(decal->GetTexture(), grey), decal->TextureRect(), item.screenRect, tint,
                            item.options);
    }
}

void SpriteShading::DrawTiles(Painter& painter, const WorldSprites& world, const WorldTileRun& run) {
    if (!run.texture || run.count == 0) return;
    const float tw = static_cast<float>(std::max(1, run.texture->Width()));
    const float th = static_cast<float>(std::max(1, run.texture->Height()));
    vertices_.clear();
    indices_.clear();
    Color tint = Color::White();
    const auto& tiles = world.Tiles();
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
        const WorldTile& t = tiles[i];
        tint = t.tint;
        const int base = static_cast<int>(vertices_.size());
        const float u0 = t.source.x / tw, v0 = t.source.y / th;
        const float u1 = (t.source.x + t.source.w) / tw, v1 = (t.source.y + t.source.h) / th;
        const Rect& s = t.screen;
        vertices_.push_back({{s.x, s.y}, {u0, v0}});
        vertices_.push_back({{s.x + s.w, s.y}, {u1, v0}});
        vertices_.push_back({{s.x + s.w, s.y + s.h}, {u1, v1}});
        vertices_.push_back({{s.x, s.y + s.h}, {u0, v1}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (run.opaque)
        painter.DrawOpaqueMesh(*run.texture, vertices_, indices_, tint);
    else
        painter.DrawMesh(*run.texture, vertices_, indices_, tint);
}

const Texture& SpriteShading::Greyed(const std::shared_ptr<Texture>& texture, float amount) {
    const int steps = static_cast<int>(std::lround(std::clamp(amount, 0.0f, 1.0f) * 20));
    if (steps == 0) return *texture;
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
            const float l = 0.299f * r + 0.587f * g + 0.114f * b;
            auto mix = [&](float c) { return static_cast<std::uint32_t>(std::lround(c + (l - c) * t)) & 0xFF; };
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                mix(r) << 24 | mix(g) << 16 | mix(b) << 8 | (p & 0xFF);
        }
    }
    grey.source = texture;
    grey.version = texture->Version();
    grey.copy = Texture::FromPixels(w, h, pixels, texture->Name() + "#Grey" + std::to_string(steps));
    grey.copy->smooth = texture->smooth;
    return *grey.copy;
}

}  // namespace Engine
