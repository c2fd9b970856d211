/*
 * Builds an environment's settings from a parsed data document and looks up service keys by
 * platform. Read checks the shape of the document and of each list entry while it fills a local
 * object, so a failure partway hands no half-read configuration to the caller.
 */
#include "framework/core/EnvironmentConfig.h"

#include "platform/base/Value.h"

namespace Pebblefen::Framework::Core {

namespace {
// A missing or null field gives nullptr, which Read takes as an empty list; a value of another
// type is an error.
const Engine::Value* ListField(const Engine::Value& doc, std::string_view field) {
    const Engine::Value* list = doc.Find(field);
    if (!list || list->IsNull()) return nullptr;
    if (!list->IsList()) list->Fail(field, "expected a list");
    return list;
}
}  // namespace

EnvironmentConfig EnvironmentConfig::Read(const Engine::Value& doc) {
    if (!doc.IsMap()) doc.Fail("EnvironmentConfig", "expected a map");
    EnvironmentConfig config;
    config.environmentName_ = doc.GetString("environmentName");
    config.assetBundleLocation_ = doc.GetString("assetBundleLocation");
    if (const auto* list = ListField(doc, "hockeyAppConfigs")) {
        for (const auto& item : list->Items()) {
            if (!item.IsMap()) item.Fail("hockeyAppConfigs", "expected a map");
            config.hockeyAppConfigs_.push_back(
                {item.GetString("Platform"), item.GetString("AppKey"), item.GetString("SecretKey")});
        }
    }
    if (const auto* list = ListField(doc, "oneSignalConfigs")) {
        for (const auto& item : list->Items()) {
            if (!item.IsMap()) item.Fail("oneSignalConfigs", "expected a map");
            config.oneSignalConfigs_.push_back({item.GetString("Platform"), item.GetString("AppKey")});
        }
    }
    return config;
}

std::optional<AppKeyConfig> EnvironmentConfig::GetOneSignalConfig(std::string_view platform) const {
    // Goes through the virtual getter, not the field, so a subclass that overrides the list is
    // respected. The comparison is exact: "android" does not find "Android".
    for (const auto& config : OneSignalConfigs())
        if (config.Platform == platform) return config;
    return std::nullopt;
}

std::optional<AppSecretKeyConfig> EnvironmentConfig::GetHockeyAppConfig(std::string_view platform) const {
    for (const auto& config : HockeyAppConfigs())
        if (config.Platform == platform) return config;
    return std::nullopt;
}

}  // namespace Pebblefen::Framework::Core
