#pragma once
// An arrow that swings back and forth: enabled, it moves from where it is by Direction ×
// Magnitude and back, one second each way, for as long as it stays enabled; disabled, it stops
// where it is (and swings on from there when enabled again).
//
//   - {type: ArrowHighlight, Direction: [0, -1], Magnitude: 0.3}
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Tweener;
}

namespace Pebblefen::World {

class ArrowHighlight final : public Engine::Component {
public:
    Engine::Vec2 Direction{0, -1};
    float Magnitude = 0.25f;

    void Construct(Di::Optional<Engine::Tweener> tweener) { tweener_ = tweener.Shared(); }
    void OnEnable() override;
    void OnDisable() override;
    bool IsSwinging() const { return tween_.IsActive(); }

private:
    std::shared_ptr<Engine::Tweener> tweener_;
    Engine::Tween tween_;
};

}  // namespace Pebblefen::World
