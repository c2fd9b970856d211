/*
 * Collects the named tile types of the two tile event kinds once, then deletes them wherever they
 * lie when such an event is cleared. The constructor fills rewardTileTypes_ before it subscribes,
 * and the map does not change afterwards, so the signal handler and TileTypesOf only look things
 * up.
 */
#include "achievements/AchievementEventTile.h"

#include "achievements/AchievementEventClearedSignal.h"
#include "board/MergeGrid.h"
#include "board/RewardQueueCommand.h"
#include "platform/di/SignalBus.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Achievements {

namespace {

bool IsProducerTile(Data::TileType t) { return Data::TileTypeExtensions::IsProducerTileEventType(t); }
bool IsRewardTrackTile(Data::TileType t) { return Data::TileTypeExtensions::IsRewardTrackTileEventType(t); }

}  // namespace

AchievementEventTile::AchievementEventTile(std::shared_ptr<Di::SignalBus> signalBus,
                                           std::shared_ptr<Producers::MergeStorage> mergeStorage,
                                           std::shared_ptr<Board::Later<Board::MergeGrid>> mergeGrid,
                                           std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand)
    : signalBus_(std::move(signalBus)),
      mergeStorage_(std::move(mergeStorage)),
      mergeGrid_(std::move(mergeGrid)),
      rewardQueueCommand_(std::move(rewardQueueCommand)) {
    rewardTileTypes_[Data::AchievementEventType::ProducerTile] = NamedTileTypes(&IsProducerTile);
    rewardTileTypes_[Data::AchievementEventType::RewardTrackTile] = NamedTileTypes(&IsRewardTrackTile);
    // The handler captures this. As the last member, cleared_ is destroyed first, before the map
    // and services that the handler uses.
    cleared_ = signalBus_->Subscribe<AchievementEventClearedSignal>(
        [this](const AchievementEventClearedSignal& s) { OnAchievementEventCleared(s); });
}

AchievementEventTile::~AchievementEventTile() = default;

std::vector<Data::TileType> AchievementEventTile::NamedTileTypes(bool (*predicate)(Data::TileType)) {
    // The event kinds sit at 5001-5002 and 6000-7999; a value without a member name prints as
    // its number.
    std::vector<Data::TileType> out;
    auto consider = [&](int value) {
        const auto type = static_cast<Data::TileType>(value);
        if (!predicate(type)) return;
        // If 6123 has no member name, both sides read "6123" and the value is skipped; a named
        // value prints differently and is kept.
        if (Data::ToString(type) == std::to_string(value)) return;
        out.push_back(type);
    };
    // Counting upwards gives the list its number order. A tile kind numbered outside these two
    // ranges would never be collected, whatever the predicate says, so a new range needs a loop
    // here.
    for (int v = 5001; v <= 5002; ++v) consider(v);
    for (int v = 6000; v <= 7999; ++v) consider(v);
    return out;
}

const std::vector<Data::TileType>& AchievementEventTile::TileTypesOf(Data::AchievementEventType eventType) const {
    // The result is a reference, so the empty answer needs a vector that outlives the call.
    // References to filled lists stay valid as long as this object lives.
    static const std::vector<Data::TileType> none;
    const auto found = rewardTileTypes_.find(eventType);
    return found == rewardTileTypes_.end() ? none : found->second;
}

void AchievementEventTile::OnAchievementEventCleared(const AchievementEventClearedSignal& signal) {
    if (!signal.ClearTiles) return;
    const auto found = rewardTileTypes_.find(signal.EventType);
    if (found == rewardTileTypes_.end()) return;
    // The grid is looked up at the moment of clearing and may be absent; storage and the reward
    // queue are cleaned even then.
    if (auto* grid = mergeGrid_->Get()) grid->DeleteAll(found->second);
    mergeStorage_->DeleteAll(found->second);
    rewardQueueCommand_->DeleteAll(found->second);
}

}  // namespace Pebblefen::Achievements
