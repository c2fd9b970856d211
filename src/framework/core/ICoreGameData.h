#pragma once
// What the core services read from the game's main data asset: the privacy policy address and
// the environment in use. The global container binds it to the loaded game data.
#include <string>

namespace Pebblefen::Framework::Core {
class EnvironmentConfig;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Framework::Core {

class ICoreGameData {
public:
    virtual ~ICoreGameData() = default;

    virtual const std::string& PrivacyPolicyUrl() const = 0;
    // The environment in use; throws when the asset has none.
    virtual const Framework::Core::EnvironmentConfig& GetEnvironmentConfig() const = 0;
    virtual bool UseLocalBundles() const = 0;
    virtual const std::string& AssetBundleLocation() const = 0;
};

}  // namespace Pebblefen::Framework::Core
