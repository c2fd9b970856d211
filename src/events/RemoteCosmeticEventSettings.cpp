/*
 * Looks each setting up by its text key in the remote settings store on every call, so a caller
 * that needs one value to stay the same over several steps has to hold it itself.
 */
#include "events/RemoteCosmeticEventSettings.h"

#include <stdexcept>

#include "core/IServerSettings.h"

namespace Pebblefen::Events {

RemoteCosmeticEventSettings::RemoteCosmeticEventSettings(std::shared_ptr<Core::IServerSettings> settings)
    : settings_(std::move(settings)) {
    // The getters dereference the store unchecked, so a null one is refused here.
    if (!settings_) throw std::invalid_argument("The cosmetic events' settings need the remote settings");
}

std::string RemoteCosmeticEventSettings::CosmeticProgressionEventTrigger() {
    // The template argument fixes the type the value is read as.
    return settings_->GetCachedValue<std::string>("CosmeticProgressionEventTrigger");
}
float RemoteCosmeticEventSettings::CosmeticProgressionPointConversion() {
    return settings_->GetCachedValue<float>("CosmeticProgressionPointConversion");
}
std::string RemoteCosmeticEventSettings::ThriftShopEventTrigger() {
    return settings_->GetCachedValue<std::string>("ThriftShopEventTrigger");
}
int RemoteCosmeticEventSettings::ThriftShopRefreshIntervalHours() {
    return settings_->GetCachedValue<int>("ThriftShopRefreshIntervalHours");
}
std::string RemoteCosmeticEventSettings::ThriftShopCurrency() {
    return settings_->GetCachedValue<std::string>("ThriftShopCurrency");
}
bool RemoteCosmeticEventSettings::IsSocialEnabled() { return settings_->GetCachedValue<bool>("IsSocialEnabled"); }

}  // namespace Pebblefen::Events
