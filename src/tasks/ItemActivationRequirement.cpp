/*
 * Keeps its object's active state in step with one item kind and level. Construct stores the board
 * and the saved grids, subscribes to tile updates and checks once; after that each update runs
 * Check, which asks RequirementMet and switches the object only on a change.
 */
#include "tasks/ItemActivationRequirement.h"

#include <utility>

#include "board/BoardSignals.h"
#include "board/MergeGrid.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EnumField.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(ItemActivationRequirement, "ItemActivationRequirement",
                        .Custom("TileType", [](ItemActivationRequirement& r, const Engine::Value& v,
                                               Engine::BuildContext&) {
                            // The item kind is written in the scene by name, so it is parsed here;
                            // an unknown name is reported through Fail instead of leaving None
                            // unnoticed.
                            const std::string name = v.Text("TileType");
                            if (!Pebblefen::Data::TryParse(name, r.TileType))
                                v.Fail("TileType", "no item kind is called '" + name + "'");
                        }).Field("TileLevel", &ItemActivationRequirement::TileLevel));

void ItemActivationRequirement::Construct(
    std::shared_ptr<Board::MergeGrid> mergeGrid,
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::MergeGridState>> gridState,
    std::shared_ptr<Di::SignalBus> signals) {
    mergeGrid_ = std::move(mergeGrid);
    gridState_ = std::move(gridState);
    tileUpdated_ = signals->Subscribe<Board::TileUpdateSignal>([this] { Check(); }, *this);
    // The first check must follow the two stores above, since RequirementMet reads both; without
    // it the object would keep its scene state until a tile update came.
    Check();
}

// The subscription is released here and not when the object is switched off, because a hidden
// object needs later updates to show itself again.
void ItemActivationRequirement::OnDestroy() { tileUpdated_ = {}; }

bool ItemActivationRequirement::RequirementMet() const {
    if (mergeGrid_ && mergeGrid_->GetAvailableCount(TileType, TileLevel) > 0) return true;
    if (!gridState_) return false;
    const auto& grids = gridState_->Data().Grids;
    auto main = grids.find(Pebblefen::Data::MergeGridState::InventoryKey);
    if (main == grids.end()) return false;
    // Kind and level must both match exactly: with TileLevel 3, a queued item of the same kind at
    // level 4 does not count.
    for (const auto& item : main->second.RewardQueue)
        if (item.Type == TileType && item.Level == TileLevel) return true;
    return false;
}

void ItemActivationRequirement::Check() {
    Engine::GameObject* owner = Owner();
    if (!owner) return;
    const bool met = RequirementMet();
    if (owner->ActiveSelf() != met) owner->SetActive(met);
}

}  // namespace Pebblefen::Tasks
