#pragma once
// The game-start scene's small start-up service: the frame rate the game runs at, and, when
// there is an update prompt, its icon and its first check of the app's version.
#include <memory>

#include "accounts/IAppUpdatePrompt.h"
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

    // The update prompt may be absent: a build may leave it out.
    using Deps = Di::Deps<Engine::Runtime, Data::GameData, Di::Optional<Accounts::IAppUpdatePrompt>>;
    GameMain(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Data::GameData> gameData,
             Di::Optional<Accounts::IAppUpdatePrompt> updatePrompt = {});

    void Initialize() override;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Data::GameData> gameData_;
    Di::Optional<Accounts::IAppUpdatePrompt> updatePrompt_;
};

}  // namespace Pebblefen::Startup
