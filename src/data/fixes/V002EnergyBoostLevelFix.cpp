/*
 * Derives the level from the old switch, overwriting any level already stored.
 */
#include "data/fixes/V002EnergyBoostLevelFix.h"

namespace Pebblefen::Data {

void V002EnergyBoostLevelFix::Apply(PlayerState& data) { data.EnergyBoostLevel = data.EnergyBoostEnabled ? 1 : 0; }

}  // namespace Pebblefen::Data
