#pragma once
// The story's placements of the character triggers by trigger id, for the island's scenes: built
// once from the story data and again only when the story data changes. Within one story event
// the first placement of an id counts; across events the earliest event wins. A placement
// without a world state is no placement.
//
//   if (const auto* location = locations.FindStoryLocation(*loader, trigger.TriggerGuid())) ...
#include <map>
#include <string>

#include "data/StoryEvent.h"

namespace Pebblefen::Data {
class IStoryDataLoader;
}

namespace Pebblefen::Tasks {

class StoryLocations {
public:
    using Dictionary = std::map<std::string, Data::StoryNpcLocation>;

    // The placement of the id in that story data, or null.
    const Data::StoryNpcLocation* FindStoryLocation(const Data::IStoryDataLoader& loader, const std::string& guid);
    static Dictionary BuildStoryLocations(const Data::IStoryDataLoader& loader);
    // Forgets the dictionary and the story data it came from.
    void ResetStoryLocations();

    // The story data a trigger without one of its own uses: the last one a trigger had.
    const Data::IStoryDataLoader* SharedLoader() const { return sharedLoader_; }
    void RememberLoader(const Data::IStoryDataLoader* loader) { sharedLoader_ = loader; }

private:
    Dictionary locations_;
    const Data::IStoryDataLoader* locationsLoader_ = nullptr;
    const Data::IStoryDataLoader* sharedLoader_ = nullptr;
};

}  // namespace Pebblefen::Tasks
