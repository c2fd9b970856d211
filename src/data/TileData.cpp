/*
 * Reads item levels, bubble rules and chain metadata from definition records, and decides whether
 * a merged item may bubble. Each Read first copies the fields into the struct. Rules that depend
 * on other definitions are then handed to the reader as checks that take a DataLoader, because a
 * single record cannot answer them.
 */
#include "data/TileData.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

// With MinTileLevel 3 and MaxTileLevel 6, levels 3, 4 and 5 can bubble and 6 cannot. The defaults
// of 0 and 0 leave an empty range, so nothing bubbles.
bool BubbleData::CanBubble(TileType type, int level, int playerLevel) const {
    if (level < MinTileLevel || level >= MaxTileLevel) return false;
    if (playerLevel < MinPlayerLevel) return false;
    return std::find(ExcludedTileTypes.begin(), ExcludedTileTypes.end(), type) == ExcludedTileTypes.end();
}

void Read(RecordReader& r, TileData& out) {
    r.Required("NameTag", out.NameTag);
    r.Field("NotificationText", out.NotificationText);
    r.Required("Level", out.Level);
    r.Field("ValueModifier", out.ValueModifier);
    r.Field("OrderRewardValue", out.OrderRewardValue);
    r.Field("Producer", out.Producer);
    r.Field("Consume", out.Consume);
    r.Field("IsSellable", out.IsSellable);
    r.Field("IsMergeable", out.IsMergeable);
    r.Field("BuffName", out.BuffName);
    r.Field("ClothingName", out.ClothingName);
    r.Field("FinderTypeOverride", out.FinderTypeOverride);
    if (!out.BuffName.empty()) {
        // The lambda holds its own copy of the name, so it does not depend on where `out` lives
        // later. An empty result means the check passed.
        std::string buff = out.BuffName;
        r.Check("BuffName", [buff](const DataLoader& d) -> std::string {
            for (const auto& b : d.GameData().Buffs)
                if (b.CachedName == buff) return {};
            return "'" + buff + "' is not a buff of GameData.Buffs";
        });
    }
}

void Read(RecordReader& r, BubbleData& out) {
    r.Field("BubbleDurationInSeconds", out.BubbleDurationInSeconds);
    r.Field("MinTileLevel", out.MinTileLevel);
    r.Field("MaxTileLevel", out.MaxTileLevel);
    r.Field("MinPlayerLevel", out.MinPlayerLevel);
    r.Field("ExcludedTileTypes", out.ExcludedTileTypes);
    r.Field("ExpiredTileTypeReward", out.ExpiredTileTypeReward);
    r.Field("ExpiredTileLevelReward", out.ExpiredTileLevelReward);
    for (TileType type : out.ExcludedTileTypes)
        r.Check("ExcludedTileTypes", [type](const DataLoader& d) { return CheckChain(d, type); });
    // None stands for no reward, so there is no item level to check.
    if (out.ExpiredTileTypeReward != TileType::None) {
        TileType type = out.ExpiredTileTypeReward;
        int level = out.ExpiredTileLevelReward;
        r.Check("ExpiredTileTypeReward", [type, level](const DataLoader& d) { return CheckItemLevel(d, type, level); });
    }
}

void Read(RecordReader& r, MergeTileSetMetadata& out) {
    r.Required("Type", out.Type);
    r.Field("NameTag", out.NameTag);
    r.Required("MaxLevel", out.MaxLevel);
    r.Field("IsStoreItem", out.IsStoreItem);
    // The merge rule stops at MaxLevel, so it must be the chain's last level.
    TileType type = out.Type;
    int maxLevel = out.MaxLevel;
    r.Check("MaxLevel", [type, maxLevel](const DataLoader& d) -> std::string {
        const auto* chain = d.TileConfig().FindChain(type);
        if (!chain) return "'" + ToString(type) + "' is not an item chain of the tile configuration";
        // The cast comes before the subtraction, so an empty chain gives -1 instead of a wrapped
        // unsigned value. A chain of 8 levels gives 7.
        int last = static_cast<int>(chain->size()) - 1;
        if (maxLevel == last) return {};
        return "MaxLevel of " + ToString(type) + " is " + std::to_string(maxLevel) + " but its chain ends at level " +
               std::to_string(last);
    });
}

}  // namespace Pebblefen::Data
