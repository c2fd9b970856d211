#pragma once
// The saved content of one board: which item lies on which cell, the items waiting to be dropped
// onto it, and its flags. An element of the board state, keyed by the config's Identifier.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/GridPos.h"
#include "data/OrderedMap.h"
#include "data/TileType.h"
#include "data/records/ProducerState.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

// The saved record of one board item. A producer item keeps its producer's state with it, so a
// producer in storage or among the retired ones keeps its supply and timers.
struct MergeTileData {
    using SaveTime = Framework::Data::SaveTime;

    // A saved tile lacking a field reads as these: an Ore item of level 0, untagged, no bubble.
    TileType Type = TileType::Ore;
    int Level = 0;
    std::string Tag = "Untagged";
    bool IsTrapped = false;
    bool IsBoxed = false;
    bool IsPermanent = false;
    std::string ActivatedBuffId;
    // When the bubble appeared, universal time; the tile is bubbled exactly when this is later
    // than the minimum.
    SaveTime BubbleSpawnTime = SaveTime::min();
    int Hitpoints = 0;
    int MaxHitpoints = 0;
    int SocialAvatarBackgroundId = -1;
    int SocialAvatarId = -1;
    int Seed = 0;
    std::optional<Data::ProducerState> ProducerState;  // producers only

    bool IsBubbled() const { return BubbleSpawnTime > SaveTime::min(); }
    bool operator==(const MergeTileData&) const = default;
};

// An item waiting in a board's reward queue.
struct RewardQueueItem {
    TileType Type = TileType::None;
    int Level = 0;
    int SocialAvatarBackgroundId = -1;
    int SocialAvatarId = -1;
    int Seed = 0;
    std::string Id;
    bool operator==(const RewardQueueItem&) const = default;
};

class MergeGridData {
public:
    bool IsShrinePuzzle = false;
    bool ShouldSeedGrid = true;  // not yet filled from its config
    OrderedMap<GridPos, MergeTileData> MergeGrid;
    std::deque<RewardQueueItem> RewardQueue;
    bool IsCompleted = false;

    bool ContainsKey(const GridPos& pos) const { return MergeGrid.Contains(pos); }
    // Throws std::invalid_argument when the cell is taken.
    void Add(const GridPos& pos, MergeTileData tile);
    // False when the cell was empty.
    bool Remove(const GridPos& pos) { return MergeGrid.Remove(pos); }
    // Throws std::out_of_range for an empty cell.
    const MergeTileData& Get(const GridPos& pos) const;
    std::vector<std::pair<GridPos, MergeTileData>> KeysAndValues() const;

    // Equal boards hold equal items on the same cells in the same order.
    bool operator==(const MergeGridData& other) const {
        return IsShrinePuzzle == other.IsShrinePuzzle && ShouldSeedGrid == other.ShouldSeedGrid &&
               MergeGrid.Entries() == other.MergeGrid.Entries() && RewardQueue == other.RewardQueue &&
               IsCompleted == other.IsCompleted;
    }
};

}  // namespace Pebblefen::Data
