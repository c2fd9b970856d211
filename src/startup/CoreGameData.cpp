/*
 * Passes the game data's fields through by reference and converts only the environment, on first
 * use.
 */
#include "startup/CoreGameData.h"

#include <stdexcept>

#include "data/GameData.h"

namespace Pebblefen::Startup {

CoreGameData::CoreGameData(std::shared_ptr<Data::GameData> gameData) : gameData_(std::move(gameData)) {}

const std::string& CoreGameData::PrivacyPolicyUrl() const { return gameData_->PrivacyPolicyUrl; }

const Framework::Core::EnvironmentConfig& CoreGameData::GetEnvironmentConfig() const {
    // The parsed environment is kept, so later calls return the same object and don't see a
    // changed record. A null record throws and stores nothing, so the next call checks again.
    if (!environment_) {
        if (gameData_->EnvironmentConfig.IsNull()) throw std::runtime_error("The game data names no environment");
        environment_ = Framework::Core::EnvironmentConfig::Read(gameData_->EnvironmentConfig);
    }
    return *environment_;
}

bool CoreGameData::UseLocalBundles() const { return gameData_->UseLocalBundles; }
const std::string& CoreGameData::AssetBundleLocation() const { return gameData_->AssetBundleLocation; }

}  // namespace Pebblefen::Startup
