#pragma once
// The definition of one producer level (the `Producer` of an item level in the tile
// configuration; shops keep them by shop level). A definition never changes at run time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CurrencyType.h"
#include "data/OrderedMap.h"
#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

enum class ProducerTypeEnum : std::int32_t {
    Random = 0,
    Iterative = 1,
    GeneralStore = 2,
    GroupedRandom = 3,
    MagicCrate = 4,
    ChoiceCrate = 5,
};

std::string ToString(ProducerTypeEnum type);
bool TryParse(std::string_view text, ProducerTypeEnum& out);
constexpr const char* EnumTypeName(ProducerTypeEnum) { return "ProducerTypeEnum"; }

struct ProducerData {
    // One weighted output. `Type` None means the output is currency.
    struct ProducedItem {
        TileType Type = TileType::None;
        int Level = 0;
        int Amount = 1;
        CurrencyType Currency = CurrencyType::None;
        int CurrencyAmount = 0;
        int Weight = 0;  // copies the item gets in a selector bag
        int Seed = 0;    // for a magic crate, fixes the crate's contents
        bool IsTrapped = false;
        bool IsBoxed = false;

        // A new reward: currency for a None type, otherwise a tile (or card pack) reward.
        RewardData GetRewardData() const;
        // Equal by (Type, Level) alone.
        bool SameItem(const ProducedItem& o) const { return Type == o.Type && Level == o.Level; }
        std::size_t ItemHash() const { return static_cast<std::size_t>(Level + static_cast<std::int64_t>(Type) * 100); }
    };

    // A value band of a magic crate.
    struct ProducedItemSet {
        int ItemCount = 0;
        int ValueMin = 0;  // inclusive bounds on a candidate level's OrderRewardValue
        int ValueMax = 0;
        int Weight = 0;
    };

    struct ChoiceLevelWeight {
        int Level = 0;
        int Weight = 0;  // 0 or less: ignored
    };

    struct ExhaustionItem {
        TileType Type = TileType::None;
        int Level = 0;
    };

    struct RequiredRechargeItem {
        TileType Type = TileType::None;
        int Level = 0;
    };

    int DeprecatedLevel = 0;
    int StorageUnlockLevel = 0;
    int Capacity = 0;
    bool IsRechargable = false;
    bool IsPassive = false;
    bool IsPowered = false;
    int RechargeTimeInMinutes = 0;
    int RechargeAmount = 0;
    int RushCost = 0;
    int ProducerEnergyCost = 1;
    int UnlockCost = 0;
    int UnlockTimeInMinutes = 0;
    OrderedMap<CurrencyType, int> UpgradeCost;
    OrderedMap<std::string, std::string> Requirements;
    std::string UpgradeDescription = "DEFAULT";
    TileType UpgradeIconType = TileType::None;
    int UpgradeIconIndex = 0;
    ProducerTypeEnum ProducerType = ProducerTypeEnum::Random;
    std::vector<RequiredRechargeItem> RequiredRechargeItems;
    std::vector<RequiredRechargeItem> RequiredInventoryItems;
    std::optional<std::vector<ProducedItemSet>> ProducedItemSets;
    std::vector<ChoiceLevelWeight> ChoiceLevelWeights;
    std::optional<std::vector<ProducedItem>> ProducedItems;
    std::optional<std::vector<ProducedItem>> OpeningItems;
    std::optional<ExhaustionItem> OnExhaustionItem;

    // True when any produced item has that type.
    bool IsProducing(TileType type) const;
};

// World art of one producer chain (an entry of GameData.ProducerAssets).
struct ProducerAssetData {
    TileType ProducerId = TileType::None;
    std::string WorldSprite;
    float WorldSpriteScale = 1.0f;
    std::string MarkerIconSprite;
    std::string ProducerNameToken = "DEFAULT";
};

}  // namespace Pebblefen::Data
