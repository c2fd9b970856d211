#pragma once
// The game data asset as the core services read it: the privacy policy address and the
// environment in use. The game's data record keeps these as plain fields; this serves them
// through the framework's contract.
#include <memory>
#include <optional>
#include <string>

#include "framework/core/EnvironmentConfig.h"
#include "framework/core/ICoreGameData.h"
#include "platform/di/Deps.h"

namespace Pebblefen {

class GameData;

class CoreGameData final : public Tesk::Core::Data::ICoreGameData {
public:
    using Deps = Di::Deps<GameData>;
    explicit CoreGameData(std::shared_ptr<GameData> gameData);

    const std::string& PrivacyPolicyUrl() const override;
    const Tesk::Core::Config::EnvironmentConfig& GetEnvironmentConfig() const override;
    bool UseLocalBundles() const override;
    const std::string& AssetBundleLocation() const override;

private:
    std::shared_ptr<GameData> gameData_;
    mutable std::optional<Tesk::Core::Config::EnvironmentConfig> environment_;
};

}  // namespace Pebblefen
