/*
 * Decides, after a production, whether an extra event tile drops and which one. The checks run
 * from the event gate through the event's tile kind and its free track to a random draw, and the
 * first that fails ends the call. The tile configuration is asked last and supplies the top level.
 */
#include "achievements/ProducerEventTile.h"

#include <algorithm>

#include "achievements/EventData.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "board/IBoardSettings.h"
#include "data/DataLoader.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/RandomSource.h"

namespace Pebblefen::Achievements {

// The first four services go to the base class; the decision below uses only the ones kept here.
ProducerEventTile::ProducerEventTile(
    std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Producers::MergeStorage> mergeStorage,
    std::shared_ptr<Board::Later<Board::MergeGrid>> mergeGrid,
    std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand,
    std::shared_ptr<IAchievementEventEnabled> eventEnabled, std::shared_ptr<AchievementSetCache> achievementSet,
    std::shared_ptr<Framework::Core::ITimeProvider> timeProvider, std::shared_ptr<Board::IBoardSettings> serverSettings,
    std::shared_ptr<AchievementTracker> achievementTracker, std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Engine::IRandomSource> random)
    : AchievementEventTile(std::move(signalBus), std::move(mergeStorage), std::move(mergeGrid),
                           std::move(rewardQueueCommand)),
      eventEnabled_(std::move(eventEnabled)),
      achievementSet_(std::move(achievementSet)),
      timeProvider_(std::move(timeProvider)),
      serverSettings_(std::move(serverSettings)),
      achievementTracker_(std::move(achievementTracker)),
      dataLoader_(std::move(dataLoader)),
      random_(std::move(random)) {}

bool ProducerEventTile::ShouldProduceTile(Data::TileType& type, int& level, int& maxLevel) {
    // The outputs are cleared before the first check, so each false return leaves None, 0 and 0
    // rather than values from an earlier call.
    type = Data::TileType::None;
    level = 0;
    maxLevel = 0;
    constexpr auto kind = Data::AchievementEventType::ProducerTile;
    if (!eventEnabled_->Get(kind)) return false;
    const Data::EventDataBase* active = nullptr;
    if (!achievementSet_->TryGetActiveEvent(timeProvider_->Now(), kind, active) || !active) return false;
    const Data::TileType eventTile = EventData::TileTypeOf(*active);
    if (!Data::TileTypeExtensions::IsProducerTileEventType(eventTile)) return false;
    // A finished free track drops no more tiles, though the event still runs.
    const auto track = achievementTracker_->GetEventAchievements(active->CachedName, false);
    // all_of is true for an empty range, so an event with no free-track entries counts as finished
    // and drops nothing.
    const bool finished = std::all_of(
        track.begin(), track.end(), [](const auto& entry) { return entry.second == Data::AchievementStatus::Claimed; });
    if (finished) return false;
    // The draw comes after the event checks, so no random number is used up while no tile could
    // drop. With a chance of 0.25, a draw of 0.25 passes and 0.26 does not; with a chance of 1 no
    // draw fails.
    if (random_->RangeInclusive(0.0f, 1.0f) > serverSettings_->ProducerEventTileSpawnChance()) return false;
    // A kind without a chain would put an item on the board that nothing describes.
    const auto* chain = dataLoader_->TileConfig().FindChain(eventTile);
    if (!chain || chain->empty()) return false;
    type = eventTile;
    // Levels count from 0, so a chain of 5 entries gives a top level of 4. The empty check above
    // keeps this from becoming -1; level itself stays at 0.
    maxLevel = static_cast<int>(chain->size()) - 1;
    return true;
}

}  // namespace Pebblefen::Achievements
