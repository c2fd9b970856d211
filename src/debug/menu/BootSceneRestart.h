#pragma once
// The game's restart: the first scene loaded again, which runs the boot chain.
#include <memory>

#include "debug/menu/IGameRestart.h"
#include "platform/di/Deps.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Debug {

class BootSceneRestart final : public IGameRestart {
public:
    static constexpr const char* BootScene = "Bootstrap";
    using Deps = Di::Deps<Engine::Runtime>;
    using Interfaces = Di::Interfaces<IGameRestart>;
    explicit BootSceneRestart(std::shared_ptr<Engine::Runtime> runtime) : runtime_(std::move(runtime)) {}
    void Restart() override;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
};

}  // namespace Pebblefen::Debug
