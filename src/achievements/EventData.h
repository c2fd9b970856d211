#pragma once
// The game's achievement event definition: the shared event fields, and what the reward-track
// kinds and the season pass add (the board tile kind, the points currency, the event button and
// windows, the premium tracks' bonus lists). Read from the definition's record as written; an
// absent field keeps its default.
#include <memory>
#include <string>
#include <vector>

#include "data/CurrencyData.h"
#include "data/LinkedDefinitions.h"
#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Data {
struct TileConfigData;
}

namespace Pebblefen::Achievements {

struct EventData : Data::EventDataBase {
    Data::TileType TileType = Data::TileType::None;  // the event's board tile kind
    Data::CurrencyData::Currency CurrencyData;       // the points currency; its consume type keys the button
    std::string EventButton;                         // template address of the strip's button
    std::string EventViewName;                       // window type: "Pebblefen.Views.Events." + this
    std::string EventViewPrefabName;
    std::string StartEventViewName, StartEventViewPrefabName;
    std::string EndViewName, EndViewPrefabName;
    std::string EndClaimViewName, EndClaimViewPrefabName;
    std::string PurchaseViewName, PurchaseViewPrefabName;
    std::string SharedAchievementSourceName;  // carried; nothing reads it
    std::vector<Data::RewardData> VipBonusRewards;
    std::vector<Data::RewardData> DeluxeBonusRewards;
    std::vector<Data::RewardData> DeluxeUpgradeBonusRewards;
    int DeluxeBonusOrderCurrency = 0;
    int DeluxeRewardPointsRequired = 0;
    std::vector<Data::RewardData> DeluxeRepeatingRewards;
    std::string DeluxeRewardIcon;

    // The bonus definition that takes over a completed instance, or null.
    const Data::EventDataBase* GetBonusEventConfig() const { return BonusEventConfig; }

    // The game's definition over a loaded event. Throws Engine::DataError (with file and line)
    // for a field of the wrong kind.
    static EventData From(const Data::EventDataBase& base);
    // Only the board tile kind of a loaded event (None when it names none or an unknown one).
    static Data::TileType TileTypeOf(const Data::EventDataBase& base);
    // What is wrong with the board tiles of the events of a tile kind (ProducerTile,
    // RewardTrackTile): a TileType that is missing, of another event kind's range, or without an
    // item chain in the tile configuration, one line per event ("Blackout: ..."). Empty when every
    // tile event's tiles can be dropped, merged and tapped.
    static std::vector<std::string> TileChainProblems(const std::vector<Data::EventDataBase>& events,
                                                      const Data::TileConfigData& tiles);
};

}  // namespace Pebblefen::Achievements
