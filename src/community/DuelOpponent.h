#pragma once
// A duel's opponent (a live player or a ghost), kept in the duel's saved record.
#include "data/records/DuelOpponent.h"

namespace Pebblefen::Community {

using DuelOpponent = Data::DuelOpponent;

}  // namespace Pebblefen::Community
