/*
 * Answers a variant lookup by passing its key unchanged to the remote-settings store and reading
 * the cached value as an int.
 */
#include "startup/RemoteAssetVariantSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Startup {

RemoteAssetVariantSettings::RemoteAssetVariantSettings(std::shared_ptr<Core::IServerSettings> settings)
    : settings_(std::move(settings)) {}

int RemoteAssetVariantSettings::GetCachedInt(const std::string& key) const {
    return settings_->GetCachedValue<int>(key);
}

}  // namespace Pebblefen::Startup
