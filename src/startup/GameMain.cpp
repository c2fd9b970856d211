/*
 * Sets the frame rate, then gives the update prompt its icon before starting the check, so the
 * icon is already there if the prompt shows.
 */
#include "startup/GameMain.h"

#include "accounts/IAppUpdatePrompt.h"
#include "data/GameData.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Startup {

GameMain::GameMain(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Data::GameData> gameData,
                   Di::Optional<Accounts::IAppUpdatePrompt> updatePrompt)
    : runtime_(std::move(runtime)), gameData_(std::move(gameData)), updatePrompt_(std::move(updatePrompt)) {}

void GameMain::Initialize() {
    runtime_->SetTargetFrameRate(TargetFrameRate);
    // The frame rate applies with or without a prompt.
    if (!updatePrompt_) return;
    updatePrompt_->SetAppUpdateIcon(gameData_->AppUpdateIcon);
    updatePrompt_->CheckForUpdate();
}

}  // namespace Pebblefen::Startup
