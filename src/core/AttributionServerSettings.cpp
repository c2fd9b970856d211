/*
 * Asks the settings store for the threshold on each call and keeps no copy.
 */
#include "core/AttributionServerSettings.h"

#include <stdexcept>

#include "core/IServerSettings.h"

namespace Pebblefen::Core {

AttributionServerSettings::AttributionServerSettings(std::shared_ptr<Core::IServerSettings> settings)
    : settings_(std::move(settings)) {
    if (!settings_) throw std::invalid_argument("SingularServerSettings needs the remote settings");
}

double AttributionServerSettings::AccumulatedAdRevenueThreshold() {
    // Widening keeps the float's exact value: 0.5 stays 0.5, but 0.1 arrives as about
    // 0.1000000015.
    return settings_->GetCachedValue<float>("AccumulatedAdRevenueThreshold");
}

}  // namespace Pebblefen::Core
