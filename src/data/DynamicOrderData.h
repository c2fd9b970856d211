#pragma once
// The slots of generated orders ("DynamicOrderData", in the variant the remote settings pick):
// how often the order list is rebuilt, and per slot which generator fills it, how many orders it
// may give out over time (a token bucket of QueueSize allowances, one regained every
// EnqueueTimeInMinutes) and what its orders pay besides their value. Slots are filled in list
// order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"

namespace Pebblefen::Data {

struct DynamicOrderData {
    enum class SlotType : std::int32_t { Random = 0, MaxLevel = 1, LowGridSpace = 2 };
    // What measures a random order's value: its items' order reward values, or the energy it
    // takes to make them.
    enum class RangeType : std::int32_t { GoldReward = 0, Energy = 1 };

    struct SlotEntry {
        SlotType Type = SlotType::Random;
        std::string Id;
        bool IsSocial = false;  // holds friends' orders
        int QueueSize = 0;
        int EnqueueTimeInMinutes = 0;
        DynamicOrderData::RangeType RangeType = DynamicOrderData::RangeType::GoldReward;
        // The value budget of random orders (a cap below 1 is no cap), grown by
        // PlayerLevelScale to the power of the player's level.
        int Min = 0, MinCap = 0, Max = 0, MaxCap = 0;
        float PlayerLevelScale = 1;
        int MaxRequirements = 3;
        int NumberOfTiles = 3;  // items of a max-level order
        // Board fill ratios from which a low-space order may appear, and always may.
        float PossiblyFillPercentage = 0.5f;
        float GuaranteeFillPercentage = 0.75f;
        bool IsCosmeticRewardsAvailable = false;
        std::vector<RewardData> CardPackRewards;
        int PassPoints = 1;
    };

    std::string CachedName;               // the asset's name
    int OrderRefreshIntervalMinutes = 2;  // 0 or less: no periodic rebuild
    std::vector<SlotEntry> Slots;

    // The slot with that id, or null.
    const SlotEntry* FindSlot(std::string_view id) const;
    // The slot's position in the list, or -1.
    int SlotIndex(std::string_view id) const;
};

std::string ToString(DynamicOrderData::SlotType type);
bool TryParse(std::string_view text, DynamicOrderData::SlotType& out);
constexpr const char* EnumTypeName(DynamicOrderData::SlotType) { return "DynamicOrderData::SlotType"; }
std::string ToString(DynamicOrderData::RangeType type);
bool TryParse(std::string_view text, DynamicOrderData::RangeType& out);
constexpr const char* EnumTypeName(DynamicOrderData::RangeType) { return "DynamicOrderData::RangeType"; }

}  // namespace Pebblefen::Data
