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

namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Startup {

class CoreGameData final : public Framework::Core::ICoreGameData {
public:
    using Deps = Di::Deps<Data::GameData>;
    explicit CoreGameData(std::shared_ptr<Data::GameData> gameData);

    const std::string& PrivacyPolicyUrl() const override;
    const Framework::Core::EnvironmentConfig& GetEnvironmentConfig() const override;
    bool UseLocalBundles() const override;
    const std::string& AssetBundleLocation() const override;

private:
    std::shared_ptr<Data::GameData> gameData_;
    mutable std::optional<Framework::Core::EnvironmentConfig> environment_;
};

}  // namespace Pebblefen::Startup
