/*
 * Turns a text argument into a request to open the research window. It splits the argument into
 * tome, item and points, takes the first scene container that has both the research record and the
 * game data, and fires the show-view signal on that container's bus. It returns true once the
 * signal is fired, or false with the reason in error.
 */
#include "startup/ResearchAutomationCommand.h"

#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"
#include "world/research/ResearchCommands.h"
#include "world/research/ResearchView.h"

namespace Pebblefen::Startup {

bool RunResearchViewCommand(Di::SceneContextRunner& contexts, const std::string& argument, std::string& error) {
    std::string tome = argument, item;
    int points = 0;
    if (auto colon = argument.find(':'); colon != std::string::npos) {
        tome = argument.substr(0, colon);
        const std::string rest = argument.substr(colon + 1);
        const auto second = rest.find(':');
        item = rest.substr(0, second);
        try {
            // std::stoi throws when there is no number or it does not fit an int.
            points = second == std::string::npos ? 0 : std::stoi(rest.substr(second + 1));
        } catch (const std::exception&) {
            error = "research-view: '" + rest + "' is no ITEM:POINTS";
            return false;
        }
    }
    for (Di::Container* container : contexts.SceneContainers()) {
        auto record = container ? container->TryResolve<World::ResearchCommands::ResearchRecord>() : nullptr;
        auto gameData = container ? container->TryResolve<Data::GameData>() : nullptr;
        if (!record || !gameData) continue;
        World::ResearchViewData data;
        // Points at the record's own data, not a copy.
        data.ResearchState = &record->Data();
        if (!tome.empty()) {
            data.CurrentTier = gameData->ResearchTiers.FindTier(tome);
            if (!data.CurrentTier) {
                error = "research-view: no tome '" + tome + "'";
                return false;
            }
        }
        // Without an item the window opens with no progress show.
        data.ShowProgress = !item.empty();
        data.ResearchItemName = item;
        data.ProgressAmount = points;
        container->Bus().Fire(Ui::SignalView::ShowViewSignal{
            .ViewToShow = Ui::ViewType::Named(World::ResearchView::Template), .Data = data});
        return true;
    }
    error = "research-view: the research record is not loaded";
    return false;
}

}  // namespace Pebblefen::Startup
