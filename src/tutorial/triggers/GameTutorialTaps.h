#pragma once
// The game's taps for the any-touch trigger: a touch on the island's camera in this frame (the
// camera control of the loaded island, looked up when asked) and the highlight mask of the
// interface scene.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/triggers/ITutorialTaps.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Tutorial {

class GameTutorialTaps final : public ITutorialTaps {
public:
    using Interfaces = Di::Interfaces<ITutorialTaps>;
    using Deps = Di::Deps<Engine::Runtime>;
    explicit GameTutorialTaps(std::shared_ptr<Engine::Runtime> runtime) : runtime_(std::move(runtime)) {}

    bool TouchedThisFrame() const override;
    TutorialMaskListener* Mask() const override;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
};

}  // namespace Pebblefen::Tutorial
