/*
 * Forwards the boot chain's questions to the remote-settings store. Every getter but IsReady and
 * GetSettingForVersion pairs one fixed key with the type it is read as. No value is kept here, so
 * two calls may differ if the store's cache changes between them; a caller that needs one steady
 * answer must hold on to it.
 */
#include "startup/RemoteBootSettings.h"

#include <stdexcept>

#include "core/IServerSettings.h"

namespace Pebblefen::Startup {

RemoteBootSettings::RemoteBootSettings(std::shared_ptr<Core::IServerSettings> settings)
    : settings_(std::move(settings)) {
    // Tests the member, not the parameter, which has already been moved from.
    if (!settings_) throw std::invalid_argument("RemoteBootSettings needs the remote settings");
}

bool RemoteBootSettings::IsReady() const { return settings_->IsReady(); }
bool RemoteBootSettings::FirebaseDependencyCheck() {
    return settings_->GetCachedValue<bool>("FirebaseDependencyCheck");
}
bool RemoteBootSettings::IdentityEnabled() { return settings_->GetCachedValue<bool>("IdentityEnabled"); }
bool RemoteBootSettings::CloudRestoreEnabled() { return settings_->GetCachedValue<bool>("CloudRestoreEnabled"); }
std::string RemoteBootSettings::AssetVariant() { return settings_->GetCachedValue<std::string>("AssetVariant"); }
std::string RemoteBootSettings::AssetVersion() { return settings_->GetCachedValue<std::string>("AssetVersion"); }

// Takes the text of a version list, not a key: a caller first reads AssetVersion(), say, then
// passes the result as setting.
std::string RemoteBootSettings::GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                                     std::string_view defaultValue) {
    return settings_->GetSettingForVersion(setting, playerVersion, defaultValue);
}

float RemoteBootSettings::BootLoadingPriorityChance() {
    return settings_->GetCachedValue<float>("BootLoadingPriorityChance");
}
float RemoteBootSettings::BootGcCollectChance() { return settings_->GetCachedValue<float>("BootGcCollectChance"); }
bool RemoteBootSettings::CheckForAssetUpdates() { return settings_->GetCachedValue<bool>("CheckForAssetUpdates"); }
bool RemoteBootSettings::PerfMonEnabled() { return settings_->GetCachedValue<bool>("PerfMonEnabled"); }
float RemoteBootSettings::PerfMonChance() { return settings_->GetCachedValue<float>("PerfMonChance"); }

}  // namespace Pebblefen::Startup
