#pragma once
// The game-start scene's small start-up service: the update icon of the forced-update prompt
// and the frame rate the game runs at.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class Runtime;
}
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Startup {

class GameMain final : public Di::IInitializable {
public:
    static constexpr int TargetFrameRate = 60;

    using Deps = Di::Deps<Engine::Runtime, Data::GameData>;
    GameMain(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Data::GameData> gameData);

    void Initialize() override;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Data::GameData> gameData_;
};

}  // namespace Pebblefen::Startup
