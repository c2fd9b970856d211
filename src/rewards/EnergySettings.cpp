/*
 * Answers each getter with the cached remote value whose key is the getter's own name. Values pass
 * through unchecked, so a caller guards its own use, as EnergyRegen does for an interval below 1.
 */
#include "rewards/EnergySettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Rewards {

int EnergySettings::EnergyRegenCap() { return settings_->GetCachedValue<int>("EnergyRegenCap"); }
int EnergySettings::EnergyRegenIntervalSeconds() {
    return settings_->GetCachedValue<int>("EnergyRegenIntervalSeconds");
}
int EnergySettings::EnergyCostInitial() { return settings_->GetCachedValue<int>("EnergyCostInitial"); }
float EnergySettings::EnergyCostMultiplier() {
    // Read as an int and converted afterwards, so the multiplier comes from a whole number.
    return static_cast<float>(settings_->GetCachedValue<int>("EnergyCostMultiplier"));
}
int EnergySettings::EnergyCostMax() { return settings_->GetCachedValue<int>("EnergyCostMax"); }
int EnergySettings::FreeEnergyRefreshes() { return settings_->GetCachedValue<int>("FreeEnergyRefreshes"); }
int EnergySettings::AdWatchEnergyRefillAmount() { return settings_->GetCachedValue<int>("AdWatchEnergyRefillAmount"); }
int EnergySettings::AdWatchEnergyRefillDailyMax() {
    return settings_->GetCachedValue<int>("AdWatchEnergyRefillDailyMax");
}

}  // namespace Pebblefen::Rewards
