/*
 * Answers each cloud-save setting by asking the shared settings store for the value under the key
 * of the same name. It keeps no copies, so every call goes back to the store's cached value.
 */
#include "data/cloud/RemoteCloudSaveSettings.h"

#include <stdexcept>

#include "core/IServerSettings.h"

namespace Pebblefen::Data {

RemoteCloudSaveSettings::RemoteCloudSaveSettings(std::shared_ptr<Core::IServerSettings> settings)
    : settings_(std::move(settings)) {
    // The getters use the pointer unchecked, so a null store is refused at construction.
    if (!settings_) throw std::invalid_argument("RemoteCloudSaveSettings needs the remote settings");
}

bool RemoteCloudSaveSettings::CloudSaveEnabled() { return settings_->GetCachedValue<bool>("CloudSaveEnabled"); }
// The value is passed on as stored, with no range check here.
int RemoteCloudSaveSettings::CloudSaveIntervalMinutes() {
    return settings_->GetCachedValue<int>("CloudSaveIntervalMinutes");
}
int RemoteCloudSaveSettings::CloudSaveTimeoutSeconds() {
    return settings_->GetCachedValue<int>("CloudSaveTimeoutSeconds");
}
bool RemoteCloudSaveSettings::IdentityEnabled() { return settings_->GetCachedValue<bool>("IdentityEnabled"); }
std::string RemoteCloudSaveSettings::CloudSavePromptTrigger() {
    return settings_->GetCachedValue<std::string>("CloudSavePromptTrigger");
}
bool RemoteCloudSaveSettings::ServerDateWarning() { return settings_->GetCachedValue<bool>("ServerDateWarning"); }

}  // namespace Pebblefen::Data
