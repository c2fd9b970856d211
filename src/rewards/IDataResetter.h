#pragma once
// The compensation for the legacy reset, as the reset computed it: gems and coins the player is
// still owed, and the reset's version. The game data's resetter serves it.
#include "data/resetter/IDataResetter.h"

namespace Pebblefen::Rewards {

using IDataResetter = Data::IDataResetter;

}  // namespace Pebblefen::Rewards
