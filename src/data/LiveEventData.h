#pragma once
// Definitions of the bonus-button, cosmetic-progression and thrift-shop events and of the
// opening weeks' event plan.
#include <string>
#include <vector>

#include "data/CosmeticsData.h"
#include "data/CurrencyType.h"
#include "data/DataTypes.h"
#include "data/OrderedMap.h"
#include "data/RewardData.h"

namespace Pebblefen::Data {

struct BonusButtonEventData {
    std::string CachedName;
    std::string EventButton;
    std::string ViewPrefabName;  // address of the event's view template
};

struct CosmeticProgressionEventData {
    struct ItemEntry {
        RewardData Item;  // the item for sale
        int Cost = 0;     // event points
    };
    struct LevelEntry {
        std::vector<RewardData> LevelRewards;
        std::vector<ItemEntry> Items;
        std::string CompletionDialogId;
    };

    std::string CachedName;
    std::string TitleLabel;
    std::string EventButton;
    std::string ViewPrefabName;
    std::string IntroDialogId;  // played when the event is first opened
    std::string CurrencySprite;
    std::vector<LevelEntry> Levels;
};

struct ThriftShopSlot {
    std::vector<CosmeticRarity> Rarities;  // what the slot draws from
    RewardData DefaultReward;              // shown when the slot has nothing to offer
    OrderedMap<CurrencyType, int> DefaultRewardCosts;
};

struct ThriftShopEventData {
    std::string CachedName;
    std::string TitleLabel;
    std::string TabIcon;
    std::string EventButton;
    std::vector<ThriftShopSlot> Slots;
    OrderedMap<CosmeticRarity, std::string> DefaultFrames;
    OrderedMap<CosmeticRarity, std::string> SavedFrames;
};

struct GrandOpeningEventRow {
    std::string EventConfig;      // address of the event's definition
    RgbaColor Color{0, 1, 1, 1};  // editor display
    bool EndsGrandOpeningOnCompletion = false;
};

// The opening weeks' plan: on which days each row's event runs. Consecutive marked days form one
// run.
struct GrandOpeningScheduleData {
    std::string CachedName;
    int DayCount = 14;
    std::vector<GrandOpeningEventRow> EventRows;
    std::vector<std::vector<bool>> Schedule;  // [day][row]

    bool IsMarked(int day, int row) const;
    // Resizes Schedule to DayCount days by the number of rows, keeping every mark whose day and
    // row still exist.
    void ResizeSchedule();
};

}  // namespace Pebblefen::Data
