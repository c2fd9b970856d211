#include "startup/GameMain.h"

#include "data/GameData.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Startup {

GameMain::GameMain(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Data::GameData> gameData)
    : runtime_(std::move(runtime)), gameData_(std::move(gameData)) {}

// The forced-update prompt, which takes the game data's update icon, comes with the store
// services; until then only the frame rate is set.
void GameMain::Initialize() { runtime_->SetTargetFrameRate(TargetFrameRate); }

}  // namespace Pebblefen::Startup
