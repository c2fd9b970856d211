#pragma once
// The picture of a foraged item thrown out of its spot: it hops along a curve toward the fox's
// side while growing to 1.4 times its size (0.75 s), rests 0.3 s, then leaves the world for the
// screen and flies to the lower left corner, where it vanishes. The item itself is on the board
// from the tap on: this is only a picture. ForagedMergeTile::Pool keeps the pictures of a scene
// (20 at most in the air) and hands out one that is free.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Scene;
class Tweener;
}  // namespace Engine

namespace Pebblefen::World {

class ForagedMergeTile final : public Engine::Component {
public:
    static constexpr double HopSeconds = 0.75;
    static constexpr double RestSeconds = 0.3;
    static constexpr float HopScale = 1.4f;

    // Bezier path p, p + first, p + first, p + second in world units; `landed` gets the picture's
    // world point when its rest ends (the screen flight starts there) and the picture goes back
    // to its pool.
    void Launch(Engine::Tweener& tweener, const std::string& sprite, Engine::Vec2 from, Engine::Vec2 first,
                Engine::Vec2 second, std::function<void(Engine::Vec2)> landed);
    bool IsFlying() const { return flying_; }
    // Stops the flight; the picture goes back to its pool.
    void Stop();

    // The point of the cubic curve a, b, c, d at t in [0, 1].
    static Engine::Vec2 Bezier(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, Engine::Vec2 d, float t);

    class Pool {
    public:
        static constexpr std::size_t Capacity = 20;
        // A free picture of the scene (made when none is free, none when all 20 fly).
        ForagedMergeTile* Take(Engine::Scene& scene);

    private:
        std::vector<Engine::Ref<ForagedMergeTile>> tiles_;
    };

private:
    Engine::Tween hop_;
    Engine::Tween rest_;
    bool flying_ = false;
};

}  // namespace Pebblefen::World
