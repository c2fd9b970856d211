/*
 * Answers a focus signal by leading the player to a source of the item. FindAndFocus tries
 * crafting buildings first, then the spawners that SpawnersMaking has filtered through Makes and
 * sorted, and falls back to a message. The island world is optional: without it both searches give
 * nothing and the message is shown.
 */
#include "producers/FocusProducerCommand.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/ProducerData.h"
#include "data/TileConfigData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "producers/IProducerFocusWorld.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Producers {

FocusProducerCommand::FocusProducerCommand(std::shared_ptr<Di::SignalBus> signals,
                                           std::shared_ptr<Data::GameData> gameData,
                                           std::shared_ptr<Data::DataLoader> data,
                                           std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                           Di::Optional<IProducerFocusWorld> world)
    : signals_(std::move(signals)),
      gameData_(std::move(gameData)),
      data_(std::move(data)),
      player_(std::move(player)),
      world_(std::move(world)) {
    subscription_ =
        signals_->Subscribe<FocusProducerSignal>([this](const FocusProducerSignal& s) { FindAndFocus(s.type); });
}

// Looks at most one kit deep: the producer's own items first, then the items made by the producers
// those items are. It does not call itself, so a kit that makes another kit is not followed
// further.
bool FocusProducerCommand::Makes(const Data::ProducerData& producer, Data::TileType type) const {
    if (producer.IsProducing(type)) return true;
    if (!producer.ProducedItems) return false;
    const Data::TileConfigData& tiles = data_->TileConfig();
    for (const auto& item : *producer.ProducedItems) {
        const auto* chain = tiles.FindChain(item.Type);
        if (!chain || chain->empty()) continue;
        const auto& root = chain->front().Producer;
        // The first entry of the chain decides for the whole chain whether upgrades matter.
        if (root && root->UpgradeCost.empty()) {
            // A producer that cannot be upgraded: any level of its chain.
            for (const auto& level : *chain)
                if (level.Producer && level.Producer->IsProducing(type)) return true;
            continue;
        }
        // Upgradeable (or no producer): the level the player upgraded that kit to.
        const int upgrade = player_->Data().GetUpgradeLevel(item.Type);
        // The upgrade level is a zero-based index into the chain: with four entries, 0 to 3 are
        // looked up and anything else makes this kit count as no source.
        if (upgrade >= 0 && upgrade < static_cast<int>(chain->size())) {
            const auto& level = (*chain)[static_cast<std::size_t>(upgrade)].Producer;
            if (level && level->IsProducing(type)) return true;
        }
    }
    return false;
}

// Spawners with no supply are left out. The pointers are the world's own and are passed on without
// taking ownership.
std::vector<IForageSpawner*> FocusProducerCommand::SpawnersMaking(Data::TileType type) const {
    std::vector<IForageSpawner*> found;
    if (!world_) return found;
    for (IForageSpawner* spawner : world_->Spawners())
        if (spawner && spawner->Supply() > 0 && Makes(spawner->Definition(), type)) found.push_back(spawner);
    // Nearest first; among spawners as near, the larger supply.
    std::stable_sort(found.begin(), found.end(),
                     [](const IForageSpawner* a, const IForageSpawner* b) { return a->Supply() > b->Supply(); });
    const Engine::Vec2 avatar = world_->AvatarPosition();
    auto distance = [avatar](const IForageSpawner* s) {
        const Engine::Vec2 d = s->Position() - avatar;
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    // Sorting by supply first and then stably by distance keeps the supply order among equals:
    // supplies 2 and 5 at distance 3 come out as 5, 2, after a spawner with supply 1 at distance
    // 1.
    std::stable_sort(found.begin(), found.end(),
                     [&](const IForageSpawner* a, const IForageSpawner* b) { return distance(a) < distance(b); });
    return found;
}

// The first building in CraftBuildings with a matching recipe settles the search, even when it is
// not on this island; later buildings and spawners are then not considered.
void FocusProducerCommand::FindAndFocus(Data::TileType type) {
    for (const auto& building : gameData_->CraftBuildings) {
        const bool makes =
            std::any_of(building.Recipes.begin(), building.Recipes.end(),
                        [type](const Data::RecipeData& r) { return r.Reward.IsTile() && r.Reward.Type() == type; });
        if (!makes) continue;
        // Without a world no building can be shown; the spawner list is then empty too, so the
        // message follows.
        if (!world_) break;
        if (!world_->IsBuildingOnIsland(building.BuildingId)) {
            world_->FocusTravelPoint();
            return;
        }
        // Open views are closed before the crafting window opens, since the other order would
        // close that window as well.
        world_->CloseAllViews();
        world_->ShowCraftingView(building.BuildingId);
        return;
    }
    const auto spawners = SpawnersMaking(type);
    if (!spawners.empty()) {
        world_->Focus(*spawners.front());
        world_->CloseAllViews();
        return;
    }
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data = std::any(Ui::MessageData{.Title = NotFoundTitle, .Message = NotFoundMessage})});
}

}  // namespace Pebblefen::Producers
