#pragma once
// One piece of debris of a debris group. Cleared, it rises by RemoveDistance.x plus up to
// RemoveDistance.y more over a second while it fades out; reset, it stands opaque where it was.
#include <memory>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class IRandomSource;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Tasks {

class ICorruptionCommands;

class DebrisPrefab : public Engine::Component {
public:
    static constexpr double RemoveSeconds = 1.0;

    // x: the base distance it rises; y: the most that is added at random.
    Engine::Vec2 RemoveDistance{1, 0.5f};
    // Where it stood before its last removal.
    Engine::Vec2 originalPos{0, 0};

    void Construct(Di::Optional<Engine::Tweener> tweener, Di::Optional<Engine::IRandomSource> random,
                   Di::Optional<ICorruptionCommands> corruption);
    // Its sprite's material gets the island's slime texture under "SlimeMap".
    void Start() override;

    void AnimateRemove();
    void ResetAnimation();

private:
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<ICorruptionCommands> corruption_;
};

}  // namespace Pebblefen::Tasks
