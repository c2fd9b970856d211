/*
 * Works out the adventure in play from the player's record and the configured list.
 */
#include "world/travel/ActiveAdventureStandIn.h"

#include "data/AdventureConfig.h"
#include "data/records/AdventureState.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::World {

ActiveAdventureStandIn::ActiveAdventureStandIn(std::shared_ptr<Data::AdventureConfig> config,
                                               std::shared_ptr<AdventureRecord> state)
    : config_(std::move(config)), state_(std::move(state)) {}

const Data::AdventureData* ActiveAdventureStandIn::ActiveAdventure() const {
    const auto& record = state_->Data();
    const auto& adventures = config_->Current().Adventures;
    // An id that is set decides alone: empty means no adventure, and an unknown name also gives
    // null instead of falling through to the search below.
    if (record.ActiveAdventureId) {
        if (record.ActiveAdventureId->empty()) return nullptr;
        for (const auto& a : adventures)
            if (a.AssetName == *record.ActiveAdventureId) return &a;
        return nullptr;
    }
    // With no id set, the first uncompleted adventure in config order is taken: of A, B and C with
    // A completed, B.
    for (const auto& a : adventures)
        if (!record.CompletedAdventures.count(a.AssetName)) return &a;
    return nullptr;
}

}  // namespace Pebblefen::World
