/*
 * Works out the running adventure from the player record. It gathers the islands explored but not
 * completed and, when exactly one is left, searches the configuration for an adventure with a step
 * for it. In the other cases the adventure record stays as it was.
 */
#include "data/fixes/V001AdventureIslandProgressFix.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace Pebblefen::Data {

V001AdventureIslandProgressFix::V001AdventureIslandProgressFix(
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> playerState,
    std::shared_ptr<AdventureConfig> adventureConfig)
    : playerState_(std::move(playerState)), adventureConfig_(std::move(adventureConfig)) {}

void V001AdventureIslandProgressFix::Apply(Data::AdventureState& data) {
    const auto& player = playerState_->Data();
    std::vector<std::string> inProgress;
    for (const auto& island : player.ExploredIslands) {
        const auto& completed = player.CompletedIslands;
        if (std::find(completed.begin(), completed.end(), island) != completed.end()) continue;
        // Ids are kept distinct, so an island listed twice still counts as one: explored A, B, B
        // with A completed leaves just B, and the size check below lets it through.
        if (std::find(inProgress.begin(), inProgress.end(), island) == inProgress.end()) inProgress.push_back(island);
    }
    if (inProgress.size() > 1) {
        Engine::Log::Error("V001AdventureIslandProgressFix More than one island was in progress!");
        return;
    }
    if (inProgress.empty()) return;
    const std::string& islandId = inProgress.front();
    // If two adventures lead to the island, the one earlier in the configuration wins, because the
    // first match returns.
    for (const AdventureData& adventure : adventureConfig_->Current().Adventures) {
        if (!adventure.FindIslandStep(islandId)) continue;
        Engine::Log::Info("V001AdventureIslandProgressFix Found adventure with island " + islandId);
        data.ActiveAdventureId = adventure.AssetName;
        Engine::Log::Info("V001AdventureIslandProgressFix Set active adventure id to " + adventure.AssetName);
        return;
    }
    Engine::Log::Info("V001AdventureIslandProgressFix No adventure found that matches island " + islandId);
}

}  // namespace Pebblefen::Data
