#pragma once
// The framework's base of the game's main data asset: the deployment environments and the
// privacy policy address. The environment in use is the first one named "prod"; downloadable
// content always comes from its asset bundle location (local bundles are never used).
//
// In the asset:
//   privacyPolicyUrl: https://example.org/privacy
//   EnvironmentConfigs:
//     - { environmentName: prod, assetBundleLocation: https://cdn.example.org/bundles }
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/EnvironmentConfig.h"
#include "framework/core/ICoreGameData.h"
#include "framework/core/ILocalizationSettings.h"

namespace Engine {
class Value;
}

namespace Pebblefen::Framework::Core {

// A lookup in a data asset found no entry for its key.
class MissingDataEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BaseGameData : public ILocalizationSettings, public ICoreGameData {
public:
    static constexpr const char* ProductionEnvironment = "prod";

    std::vector<Framework::Core::EnvironmentConfig> EnvironmentConfigs;
    std::string privacyPolicyUrl;

    // Reads "EnvironmentConfigs" (a list of environments, see EnvironmentConfig::Read) and
    // "privacyPolicyUrl" from the asset's document; missing ones stay empty. Throws
    // Engine::DataError for a value of the wrong shape.
    void ReadBase(const Engine::Value& doc);

    const std::string& PrivacyPolicyUrl() const override { return privacyPolicyUrl; }
    // Throws MissingDataEntryError when no environment is named "prod".
    const Framework::Core::EnvironmentConfig& GetEnvironmentConfig() const override;
    bool UseLocalBundles() const override { return false; }
    const std::string& AssetBundleLocation() const override;
};

}  // namespace Pebblefen::Framework::Core
