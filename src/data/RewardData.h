#pragma once
// The one reward record of the game: tasks, orders, levels, event tracks, collections, packs,
// welcome-back gifts and remote commands all describe a payment as a list of RewardData.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/CurrencyType.h"
#include "data/DataTypes.h"

namespace Pebblefen::Data {

enum class RewardType : std::int32_t {
    Xp = 0,
    Gold = 1,
    Tile = 2,
    Research = 3,
    BuildingUpgrade = 4,
    ResearchTome = 5,
    Energy = 6,
    Currency = 7,
    Decoration = 8,
    CardPack = 9,
    CollectionShard = 10,
    Cosmetic = 11,
};

std::string ToString(RewardType type);
bool TryParse(std::string_view text, RewardType& out);
constexpr const char* EnumTypeName(RewardType) { return "RewardType"; }

// What `Value` and `Name` hold depends on `Type`: decimal amounts for Xp, Gold, Research, Energy
// and Currency; the item kind's member name for Tile and CardPack; the BuildingId name (`Name`)
// and recipe id (`Value`) for BuildingUpgrade; the tome id (`Name`) for ResearchTome; the
// decoration, shard or cosmetic id (`Value`) for the others.
struct RewardData {
    std::string Name;
    std::string Description;
    RewardType Type = RewardType::Xp;
    std::string Value;
    CurrencyType Currency = CurrencyType::None;
    int Level = 0;     // item level; star count for collection shards
    int Quantity = 1;  // items of an item reward
    int Seed = 0;      // fixes the contents of rewards with a random element, such as a crate
    Float2 IconScale;
    std::string PreviewSprite;  // editor preview
    int SocialAvatarId = -1;
    int SocialAvatarBackgroundId = -1;
    bool DisplayOnly = false;  // shown by the reward views but granted beforehand

    // The reward arrives as a board item.
    bool IsTile() const { return Type == RewardType::Tile || Type == RewardType::CardPack; }
    bool IsCurrency() const { return Type == RewardType::Currency; }
    bool IsCosmetic() const { return Type == RewardType::Cosmetic; }
    bool operator==(const RewardData&) const = default;
};

}  // namespace Pebblefen::Data
