#pragma once
// The island set: nineteen tutorials written for the island world (the beach, the general store,
// the garden, the first zone unlock, crafting, producer upgrades, research nodes and the story
// dialogs of the repaired buildings), in their own group. None is registered in the game's live
// group, so the game scene never binds them and the runner never offers them: they exist,
// complete, and never run. Were they bound, the runner would keep the second version of each of
// the three tutorials that have two.
//
// Bind puts one instance of each into a container, in the order below, for whoever builds them on
// purpose (the tests). Two of them read IIslandTutorialSettings, which RemoteIslandTutorialSettings
// serves over the remote settings; the caller binds it.
#include <string_view>

namespace Di {
class Container;
}

namespace Pebblefen::Tutorial::Island {

inline constexpr std::string_view kIslandGroup = "Pebblefen.Tutorial.Island";

class IslandTutorialSet {
public:
    static void Bind(Di::Container& container);
};

}  // namespace Pebblefen::Tutorial::Island
