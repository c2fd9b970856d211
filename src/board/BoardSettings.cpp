#include "board/BoardSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Board {

int BoardSettings::EnergyBoostUnlockLevel2() { return settings_->EnergyBoostUnlockLevel2(); }
float BoardSettings::BubbleSpawnChance() { return settings_->BubbleSpawnChance(); }
float BoardSettings::ProducerEventTileSpawnChance() { return settings_->ProducerEventTileSpawnChance(); }

}  // namespace Pebblefen::Board
