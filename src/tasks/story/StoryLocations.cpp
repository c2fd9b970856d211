/*
 * Maps trigger ids to story placements, building the map at the first lookup for a loader and
 * reusing it until another loader is passed or ResetStoryLocations is called.
 */
#include "tasks/story/StoryLocations.h"

#include <set>

#include "data/AreaData.h"

namespace Pebblefen::Tasks {

const Data::StoryNpcLocation* StoryLocations::FindStoryLocation(const Data::IStoryDataLoader& loader,
                                                                const std::string& guid) {
    // Loaders are compared by address. A rebuild replaces the dictionary, which ends the life of
    // pointers returned earlier.
    if (locationsLoader_ != &loader) {
        locations_ = BuildStoryLocations(loader);
        locationsLoader_ = &loader;
    }
    auto it = locations_.find(guid);
    return it == locations_.end() ? nullptr : &it->second;
}

StoryLocations::Dictionary StoryLocations::BuildStoryLocations(const Data::IStoryDataLoader& loader) {
    Dictionary out;
    for (const auto& area : loader.StoryData())
        for (const auto& event : area.StoryEvents) {
            std::set<std::string> seen;
            for (const auto& position : event.TriggerPositions) {
                // The id is marked as seen before the world state is checked, so a first entry
                // without a state also blocks a later entry of the same id in this event.
                if (position.TriggerGuid.empty() || !seen.insert(position.TriggerGuid).second) continue;
                if (!position.Location.NpcWorldState) continue;
                out.emplace(position.TriggerGuid, position.Location);
            }
        }
    return out;
}

void StoryLocations::ResetStoryLocations() {
    locations_.clear();
    locationsLoader_ = nullptr;
    sharedLoader_ = nullptr;
}

}  // namespace Pebblefen::Tasks
