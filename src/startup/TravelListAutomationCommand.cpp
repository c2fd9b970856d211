/*
 * Builds a row for each island to show, using the first scene container that resolves the travel
 * commands, and fires them all in one signal on that container's bus. With no such container,
 * nothing is fired and the error is set.
 */
#include "startup/TravelListAutomationCommand.h"

#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"
#include "world/travel/IslandTravelCommands.h"
#include "world/travel/IslandTravelView.h"

namespace Pebblefen::Startup {

bool RunTravelListCommand(Di::SceneContextRunner& contexts, std::string& error) {
    for (Di::Container* container : contexts.SceneContainers()) {
        auto commands = container ? container->TryResolve<World::IslandTravelCommands>() : nullptr;
        if (!commands) continue;
        std::vector<World::IslandTravelView::IslandItemView> rows;
        const auto islands = commands->GetIslandsToShow();
        for (std::size_t i = 0; i < islands.size(); ++i)
            rows.push_back(commands->CreateIslandTravelView(islands[i], static_cast<int>(i)));
        // The rows are moved into the signal and must not be read afterwards. An empty island list
        // still fires, with no rows.
        container->Bus().Fire(Ui::SignalView::ShowViewSignal{
            .ViewToShow = Ui::ViewType::Named(World::IslandTravelView::ViewName), .Data = std::move(rows)});
        return true;
    }
    error = "travel-list: the island travel commands are not loaded";
    return false;
}

}  // namespace Pebblefen::Startup
