#include "hud/CameraBackground.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldSprites.h"
#include "world/MainCamera.h"

namespace Pebblefen::Hud {

PF_COMPONENT(CameraBackground, "CameraBackground",
             .Field("Destination", &CameraBackground::Destination).Field("Backdrop", &CameraBackground::Backdrop));

namespace {

std::uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

// One sprite's (or tile's) texture region drawn over `dest` (pixels of the still), tinted.
struct Stroke {
    // Held until the still is painted; the still itself (should the camera see it) is not held
    // by its own painting, which reads its pixels from before.
    std::shared_ptr<const Engine::Texture> held;
    const Engine::Texture* texture = nullptr;
    Engine::Rect source, dest;
    Engine::Color tint;
    bool flipX = false, flipY = false;
};

// Draws a stroke into `pixels` (w x h), nearest-neighbour, blended by its alpha.
void Blit(std::vector<std::uint32_t>& pixels, int w, int h, const Stroke& stroke) {
    const Engine::Texture& texture = *stroke.texture;
    const Engine::Rect& source = stroke.source;
    const Engine::Rect& dest = stroke.dest;
    const Engine::Color tint = stroke.tint;
    if (dest.w <= 0 || dest.h <= 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(dest.x))),
              y0 = std::max(0, static_cast<int>(std::floor(dest.y)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(dest.x + dest.w)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(dest.y + dest.h)));
    // Untinted, an opaque texel is copied as it is (what the blend gives it exactly).
    const bool untinted = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
    for (int y = y0; y < y1; ++y) {
        float v = (static_cast<float>(y) + 0.5f - dest.y) / dest.h;
        if (stroke.flipY) v = 1 - v;
        const int sy = static_cast<int>(source.y + v * source.h);
        for (int x = x0; x < x1; ++x) {
            float u = (static_cast<float>(x) + 0.5f - dest.x) / dest.w;
            if (stroke.flipX) u = 1 - u;
            const std::uint32_t s = texture.PixelAt(static_cast<int>(source.x + u * source.w), sy);
            std::uint32_t& d =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            if (untinted && (s & 0xFF) == 0xFF) {
                d = s;
                continue;
            }
            const float a = static_cast<float>(s & 0xFF) / 255.0f * tint.a;
            if (a <= 0) continue;
            auto channel = [&](int shift, float t) {
                const float src = static_cast<float>((s >> shift) & 0xFF) / 255.0f * t;
                const float dst = static_cast<float>((d >> shift) & 0xFF) / 255.0f;
                return src * a + dst * (1 - a);
            };
            d = Pack(channel(24, tint.r), channel(16, tint.g), channel(8, tint.b), 1);
        }
    }
}

}  // namespace

void CameraBackground::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::UiSystem> ui) {
    signals_ = std::move(signals);
    ui_ = std::move(ui);
    if (!signals_) return;
    if (signals_->IsDeclared<CaptureSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<CaptureSignal>([this](const CaptureSignal& s) { CaptureSnapshot(s); }, *this));
    if (signals_->IsDeclared<World::MainCamera::InitSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<World::MainCamera::InitSignal>([this] { CreateTexture(); }, *this));
}

void CameraBackground::OnDestroy() { subscriptions_.clear(); }

Engine::Camera* CameraBackground::FindMainCamera() const {
    if (!GetScene()) return nullptr;
    auto* tagged = GetRuntime().Scenes().FindWithTag("MainCamera", true);
    return tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
}

void CameraBackground::CreateTexture() {
    auto* camera = FindMainCamera();
    if (!camera) return;
    const Engine::Vec2 size = ui_ ? ui_->ScreenSize() : camera->PixelSize();
    resWidth_ = static_cast<int>(size.x);
    resHeight_ = static_cast<int>(size.y);
    const int w = std::max(1, resWidth_ / 2), h = std::max(1, resHeight_ / 2);
    rt_ = Engine::Texture::FromPixels(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0x000000FF),
                                      "CameraBackground");
    rt_->smooth = true;
    ++texturesMade_;
    Show();
}

void CameraBackground::Show() {
    if (!rt_) return;
    auto sprite = Engine::Sprite::Whole(rt_);
    if (auto* image = Destination.Get()) image->SetSprite(sprite);
    if (auto* backdrop = Backdrop.Get()) {
        backdrop->SetSprite(sprite);
        // The whole view of the camera that draws the board, whatever the texture's resolution.
        auto* tagged = GetScene() ? GetRuntime().Scenes().FindWithTag("MergeCamera", true) : nullptr;
        auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : FindMainCamera();
        if (camera && camera->PixelsPerUnit() > 0)
            backdrop->size = {static_cast<float>(resWidth_) / camera->PixelsPerUnit(),
                              static_cast<float>(resHeight_) / camera->PixelsPerUnit()};
    }
}

void CameraBackground::CaptureSnapshot(const CaptureSignal& signal) {
    auto* camera = FindMainCamera();
    if (!camera) return;
    const Engine::Vec2 size = ui_ ? ui_->ScreenSize() : camera->PixelSize();
    if (!rt_ || static_cast<int>(size.x) != resWidth_ || static_cast<int>(size.y) != resHeight_) CreateTexture();
    if (!rt_) return;
    // The base camera's stack draws the world; without one, the main camera alone.
    Paint(*camera);
    // The cameras painted no longer draw into the still (they draw nowhere until switched on).
    (void)signal;
    Show();
}

void CameraBackground::Paint(Engine::Camera& camera) {
    const int w = rt_->Width(), h = rt_->Height();
    const Engine::Color bg = camera.backgroundColor;
    // What the camera sees is taken now; the pixels are painted when something first draws or
    // reads the still (a headless run that takes no screenshot never does). The strokes hold
    // their pictures until then, so an atlas streamed out meanwhile still paints the same.
    std::vector<Stroke> strokes;
    auto strokeOf = [this](const std::shared_ptr<Engine::Texture>& texture, const Engine::Rect& source,
                           const Engine::Rect& dest, Engine::Color tint, bool flipX, bool flipY) {
        return Stroke{texture == rt_ ? nullptr : texture, texture.get(), source, dest, tint, flipX, flipY};
    };
    if (ui_) {
        camera.SetPixelSize(ui_->ScreenSize());
        Engine::WorldSprites world;
        world.Build(GetRuntime().Scenes(), {&camera}, ui_->Sprites(), ui_->Layers());
        const float sx = static_cast<float>(w) / std::max(1.0f, ui_->ScreenSize().x);
        const float sy = static_cast<float>(h) / std::max(1.0f, ui_->ScreenSize().y);
        // The ground's tiles in their runs among the sprites, as the display draws them.
        const auto& runs = world.TileRuns();
        std::size_t next = 0;
        auto tilesBefore = [&](std::size_t index) {
            for (; next < runs.size() && runs[next].before == index; ++next) {
                if (!runs[next].texture) continue;
                for (std::size_t t = runs[next].first; t < runs[next].first + runs[next].count; ++t) {
                    const auto& tile = world.Tiles()[t];
                    const Engine::Rect dest{tile.screen.x * sx, tile.screen.y * sy, tile.screen.w * sx,
                                            tile.screen.h * sy};
                    strokes.push_back(strokeOf(runs[next].texture, tile.source, dest, tile.tint, false, false));
                }
            }
        };
        for (std::size_t i = 0; i < world.Items().size(); ++i) {
            tilesBefore(i);
            const auto& item = world.Items()[i];
            const auto& texture = item.sprite ? item.sprite->GetTexture() : nullptr;
            if (!texture || !item.renderer) continue;
            const Engine::Rect dest{item.screenRect.x * sx, item.screenRect.y * sy, item.screenRect.w * sx,
                                    item.screenRect.h * sy};
            strokes.push_back(strokeOf(texture, item.sprite->TextureRect(), dest, item.renderer->color,
                                       item.options.flipX, item.options.flipY));
        }
        tilesBefore(world.Items().size());
    }
    const std::uint32_t background = Pack(bg.r, bg.g, bg.b, 1);
    rt_->UpdateLater([w, h, background, strokes = std::move(strokes)] {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, background);
        for (const auto& stroke : strokes) Blit(pixels, w, h, stroke);
        // The still has what it needs of the island's atlases: they need not stay in memory.
        for (const auto& stroke : strokes) stroke.texture->DoneReading();
        return pixels;
    });
}

}  // namespace Pebblefen::Hud
