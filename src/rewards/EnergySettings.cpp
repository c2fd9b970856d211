#include "rewards/EnergySettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Rewards {

int EnergySettings::EnergyRegenCap() { return settings_->EnergyRegenCap(); }
int EnergySettings::EnergyRegenIntervalSeconds() { return settings_->EnergyRegenIntervalSeconds(); }
int EnergySettings::EnergyCostInitial() { return settings_->EnergyCostInitial(); }
float EnergySettings::EnergyCostMultiplier() { return settings_->EnergyCostMultiplier(); }
int EnergySettings::EnergyCostMax() { return settings_->EnergyCostMax(); }
int EnergySettings::FreeEnergyRefreshes() { return settings_->FreeEnergyRefreshes(); }
int EnergySettings::AdWatchEnergyRefillAmount() { return settings_->AdWatchEnergyRefillAmount(); }
int EnergySettings::AdWatchEnergyRefillDailyMax() { return settings_->AdWatchEnergyRefillDailyMax(); }

}  // namespace Pebblefen::Rewards
