/*
 * Animates a coin burst from a count and an elapsed time, with no stored state per coin. Burst
 * resets both, Update advances the time until it reaches lifetime, and Draw asks CoinOffset where
 * each coin is. A new Burst replaces one that is still running.
 */
#include "rewards/CoinSpray.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiElement.h"

namespace Pebblefen::Rewards {

namespace {

[[maybe_unused]] const bool registered = [] {
    auto b = Engine::ComponentRegistry::Global().Register<CoinSpray>("CoinSpray");
    Engine::Graphic::AddFields(b);
    b.Field("sprite", &CoinSpray::sprite)
        .Field("coinSize", &CoinSpray::coinSize)
        .Field("lifetime", &CoinSpray::lifetime)
        .Field("speed", &CoinSpray::speed);
    return true;
}();

constexpr float kGravity = 2200;  // canvas units per second squared, downwards
constexpr float kPi = 3.14159265f;
}  // namespace

void CoinSpray::Burst(int count, const std::string& picture) {
    count_ = std::max(0, count);
    elapsed_ = 0;
    picture_ = picture.empty() ? sprite : picture;
}

Engine::Vec2 CoinSpray::CoinOffset(int index) const {
    // Spread evenly over an upward fan, every other coin a little faster: the same burst each time.
    const float n = static_cast<float>(std::max(count_, 1));
    // The fan covers 0.15 to 0.85 of a half turn, 27 to 153 degrees, and the added 0.5 centres
    // each coin in its slice: one coin goes straight up, two go at 58.5 and 121.5 degrees.
    const float angle = kPi * (0.15f + 0.7f * (static_cast<float>(index) + 0.5f) / n);
    const float v = speed * (index % 2 == 0 ? 1.0f : 0.75f);
    const float t = std::min(elapsed_, lifetime);
    return {std::cos(angle) * v * t, std::sin(angle) * v * t - kGravity * t * t / 2};
}

void CoinSpray::Update() {
    if (count_ > 0 && elapsed_ < lifetime) elapsed_ += static_cast<float>(GetRuntime().GetTime().deltaTime);
}

void CoinSpray::Draw(Engine::Painter& painter, const Engine::UiElement& e) {
    if (count_ <= 0 || elapsed_ >= lifetime) return;
    auto picture = painter.SpriteAt(picture_);
    if (!picture || !picture->GetTexture()) return;
    // Full alpha until the last 40% of the lifetime, then a linear fall to 0: with 0.9 s, fading
    // starts at 0.54 s and is half done at 0.72 s.
    const float fade = std::clamp((lifetime - elapsed_) / (lifetime * 0.4f), 0.0f, 1.0f);
    Engine::Color c = DrawColor(e.alpha);
    c.a *= fade;
    if (c.a <= 0) return;
    const float scale = e.PixelScale();
    const Engine::Vec2 centre = e.screenRect.Center();
    const float size = coinSize * scale;
    for (int i = 0; i < count_; ++i) {
        const Engine::Vec2 offset = CoinOffset(i);
        // Offsets have y up while screen y grows downwards, hence the minus; taking off half the
        // size centres the picture on the point.
        const Engine::Rect at{centre.x + offset.x * scale - size / 2, centre.y - offset.y * scale - size / 2, size,
                              size};
        painter.DrawTexture(*picture->GetTexture(), picture->TextureRect(), at, c);
    }
}

}  // namespace Pebblefen::Rewards
