/*
 * Keeps a list of icons for the crafting buildings the player has and asks for the research window
 * through a signal. The list is rebuilt from the definitions and the crafting record at start and
 * again before each showing, so a building gained in between appears. The signal carries none of
 * these rows.
 */
#include "world/buildings/ResearchBuilding.h"

#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "world/research/ResearchCommands.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(ResearchBuilding, "ResearchBuilding",
                        .Field("Button", &ResearchBuilding::Button)
                            .Field("researchCostLevel", &ResearchBuilding::researchCostLevel)
                            .Field("researchCostQty", &ResearchBuilding::researchCostQty));

void ResearchBuilding::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                                 std::shared_ptr<CraftingRecord> craftingState) {
    signals_ = std::move(signals);
    gameData_ = std::move(gameData);
    craftingState_ = std::move(craftingState);
}

void ResearchBuilding::Start() {
    InitItems();
    if (auto* button = Button.Get()) button->onClick.AddListener([this] { ShowResearch(); }, Lifetime());
}

void ResearchBuilding::InitItems() {
    // Emptied first, so repeated calls don't double the rows, and a missing dependency leaves the
    // list empty rather than stale.
    resarchItems_.clear();
    if (!gameData_ || !craftingState_) return;
    const auto& built = craftingState_->Data().CraftBuildingState;
    // Walking the definitions rather than the record fixes the order of the rows and skips saved
    // buildings that have no definition.
    for (const auto& building : gameData_->CraftBuildings) {
        if (!built.contains(building.BuildingId)) continue;
        ResearchView::ResearchItem item;
        item.Icon = building.Icon;
        resarchItems_.push_back(std::move(item));
    }
}

void ResearchBuilding::ShowResearch() {
    InitItems();
    // The window takes the research record, never a bare list: the research commands open it
    // with the live record and the active tome.
    if (signals_) signals_->Fire(ResearchCommands::ShowResearchViewSignal{});
}

}  // namespace Pebblefen::World
