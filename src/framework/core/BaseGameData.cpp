/*
 * Fills the environment list and privacy address from the asset's document, then answers lookups
 * by searching that list on each call.
 */
#include "framework/core/BaseGameData.h"

#include "platform/base/Value.h"

namespace Pebblefen::Framework::Core {

void BaseGameData::ReadBase(const Engine::Value& doc) {
    if (!doc.IsMap()) doc.Fail("GameData", "expected a map");
    privacyPolicyUrl = doc.GetString("privacyPolicyUrl");
    // Built aside and moved in at the end, so an entry that fails to read leaves the previous
    // environments in place; a missing or null list replaces them with an empty one.
    std::vector<Framework::Core::EnvironmentConfig> configs;
    if (const Engine::Value* list = doc.Find("EnvironmentConfigs"); list && !list->IsNull()) {
        if (!list->IsList()) list->Fail("EnvironmentConfigs", "expected a list");
        for (const auto& item : list->Items()) configs.push_back(Framework::Core::EnvironmentConfig::Read(item));
    }
    EnvironmentConfigs = std::move(configs);
}

const Framework::Core::EnvironmentConfig& BaseGameData::GetEnvironmentConfig() const {
    for (const auto& config : EnvironmentConfigs)
        if (config.EnvironmentName() == ProductionEnvironment) return config;
    throw MissingDataEntryError("The game data has no environment named \"prod\"");
}

const std::string& BaseGameData::AssetBundleLocation() const { return GetEnvironmentConfig().AssetBundleLocation(); }

}  // namespace Pebblefen::Framework::Core
