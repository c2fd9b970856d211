/*
 * Turns a script's text command into a signal on the bus of the first scene container that
 * resolves IslandTravelCommands. The name is checked before the containers are searched, so an
 * unknown command gets its own error even with no island loaded. The error text is written only
 * when the result is false.
 */
#include "startup/TravelAutomationCommands.h"

#include "data/AdventureConfig.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "ui/UserInterfaceSignal.h"
#include "world/travel/IslandTravelCommands.h"

namespace Pebblefen::Startup {

bool RunTravelCommand(Di::SceneContextRunner& contexts, const std::string& name, const std::string& argument,
                      std::string& error) {
    if (name != "show-travel" && name != "explore-island" && name != "visit-island") {
        error = "no game command '" + name + "'";
        return false;
    }
    for (Di::Container* container : contexts.SceneContainers()) {
        if (!container) continue;
        auto travel = container->TryResolve<World::IslandTravelCommands>();
        if (!travel) continue;
        auto& bus = container->Bus();
        if (name == "show-travel") {
            bus.FireId("ShowTravelView", Ui::UserInterfaceSignal{});
            return true;
        }
        World::IslandTravelView::IslandItemView row;
        // The bare name is the last resort. A shown island replaces the whole row below, and one
        // found only in the configuration replaces just Data.
        row.Data.AssetName = row.Data.IslandName = argument;
        const auto shown = travel->GetIslandsToShow();
        bool found = false;
        for (std::size_t i = 0; i < shown.size() && !found; ++i)
            if (shown[i].AssetName == argument) {
                // The index is the island's place among the shown ones, so the row is built with
                // the same arguments as in the full list.
                row = travel->CreateIslandTravelView(shown[i], static_cast<int>(i));
                found = true;
            }
        if (!found)
            if (auto config = container->TryResolve<Data::AdventureConfig>())
                for (const auto& island : config->Islands())
                    if (island.AssetName == argument) row.Data = island;
        bus.FireId(name == "explore-island" ? "ExploreIslandCommand" : "VisitIslandCommand",
                   Ui::UserInterfaceSignal{.Data = row});
        return true;
    }
    error = "no island is loaded";
    return false;
}

}  // namespace Pebblefen::Startup
