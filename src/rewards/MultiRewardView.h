#pragma once
// The game's standard reward popup: a set of rewards around the screen's centre, each sent
// flying to its place and granted when it lands; random reward boxes are shown closed, then
// opened one page each. The popup itself comes with the reward views; the records every feature
// hands it (through the reward ledger) and its two signals are defined here.
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "rewards/BaseRewardView.h"

namespace Pebblefen::Rewards {

class MultiRewardView {
public:
    // One card pack (or crate) behind a part of the rewards.
    struct Pack {
        TileType Type = TileType::None;
        int Level = 0;
        int Count = 0;  // rewards it gave
        bool operator==(const Pack&) const = default;
    };

    struct DisplayAndRewardData : BaseRewardView::BaseRewardData {
        std::vector<RewardData> Rewards;  // shown and granted, in display order
        // The contents of the random reward boxes among Rewards, one list per box in the order
        // the boxes occur; a box without an entry is rolled when it is opened.
        std::vector<std::vector<RewardData>> ResolvedBoxContents;
        bool HasResolvedBoxContents = false;  // false: none given (boxes roll on opening)
        std::vector<int> NewIndexes;          // first-page positions with the "new" badge
        bool HasNewIndexes = false;
        std::string Reason;
        std::string Title;     // empty: filled from TitleKey
        std::string TitleKey;  // empty too: "REWARDS_EARNED_TITLE"
        std::string ContainerIcon;  // sprite name; set: a chest animation opens the popup
        TileType ContainerTileType = TileType::None;
        int ContainerTileLevel = 0;
        std::vector<Pack> Packs;
        std::string TransactionId;
        std::string EventId;
        std::string EventInstanceId;
    };

    // A list of pictures and texts that is shown and never granted.
    struct DisplayOnlyData : BaseRewardView::BaseRewardData {
        struct Item {
            std::string Sprite;
            std::string Text;
        };
        std::string Title;
        std::vector<Item> Items;
        std::string TransactionId;
    };

    struct StartedSignal {};
    struct FinishedSignal {};

    static constexpr const char* DefaultTitleKey = "REWARDS_EARNED_TITLE";
    static constexpr const char* BoxOpenedKey = "BOX_OPENED";
    static constexpr const char* BoxContentsReason = "RandomRewardBox";
};

}  // namespace Pebblefen::Rewards
