#pragma once
// A burst of coins (or of any currency's icon) thrown out of one point: every coin flies up and
// out, falls and fades within a second. However many coins it shows, the burst is this one
// graphic drawing them all; the "EffectCoinSpray" effect carries it.
#include <string>

#include "platform/ui/Graphic.h"

namespace Pebblefen::Rewards {

class CoinSpray : public Engine::Graphic {
public:
    // Template values: the picture, a coin's size in canvas units, the burst's length.
    std::string sprite;
    float coinSize = 60;
    float lifetime = 0.9f;
    float speed = 700;  // canvas units per second at the start

    // Starts a burst of `count` coins showing `picture` (the template's when empty); 0 shows none.
    void Burst(int count, const std::string& picture = {});
    int Count() const { return count_; }
    float Elapsed() const { return elapsed_; }
    // Where coin `index` is now, relative to the burst's centre, in canvas units (y up).
    Engine::Vec2 CoinOffset(int index) const;

    void Update() override;
    void Draw(Engine::Painter& painter, const Engine::UiElement& element) override;

private:
    int count_ = 0;
    float elapsed_ = 0;
    std::string picture_;
};

}  // namespace Pebblefen::Rewards
