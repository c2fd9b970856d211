#pragma once
// What the tip jar's reward track view shows: its title, when the period ends, the jar's record
// (its level), its definition (the levels and their rewards) and the current level's producer
// state (the fill).
#include <string>

#include "data/records/ProducerState.h"
#include "data/records/TipJarState.h"
#include "platform/base/Clock.h"
#include "social/TipJarDefinition.h"

namespace Pebblefen::Social {

struct TipJarEventData {
    std::string Title;
    Engine::UtcTime EndDate{};
    Pebblefen::Data::TipJarState State;
    TipJarDefinition Data;
    Pebblefen::Data::ProducerState ProducerState;
};

}  // namespace Pebblefen::Social
