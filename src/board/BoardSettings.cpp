/*
 * Each getter asks the settings service by name at every call and keeps no copy here, so nothing
 * here needs refreshing.
 */
#include "board/BoardSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Board {

int BoardSettings::EnergyBoostUnlockLevel2() { return settings_->GetCachedValue<int>("EnergyBoostUnlockLevel2"); }
float BoardSettings::BubbleSpawnChance() { return settings_->GetCachedValue<float>("BubbleSpawnChance"); }
float BoardSettings::ProducerEventTileSpawnChance() {
    return settings_->GetCachedValue<float>("ProducerEventTileSpawnChance");
}

}  // namespace Pebblefen::Board
