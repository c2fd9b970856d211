/*
 * Answers the world loader's settings by forwarding to the remote-settings store, keeping no copy,
 * so each call sees the store's present value.
 */
#include "startup/RemoteWorldLoadSettings.h"

#include <stdexcept>

#include "core/IServerSettings.h"

namespace Pebblefen::Startup {

RemoteWorldLoadSettings::RemoteWorldLoadSettings(std::shared_ptr<Core::IServerSettings> settings)
    : settings_(std::move(settings)) {
    // Fails when the object is built, not at the first read.
    if (!settings_) throw std::invalid_argument("RemoteWorldLoadSettings needs the remote settings");
}

bool RemoteWorldLoadSettings::IsReady() const { return settings_->IsReady(); }
bool RemoteWorldLoadSettings::PerfMonEnabled() { return settings_->GetCachedValue<bool>("PerfMonEnabled"); }
float RemoteWorldLoadSettings::PerfMonChance() { return settings_->GetCachedValue<float>("PerfMonChance"); }

}  // namespace Pebblefen::Startup
