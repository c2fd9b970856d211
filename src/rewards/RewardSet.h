#pragma once
// A set of rewards as the reward ledger takes it: the rewards it grants once under the set's
// claim keys (each item at most once, across restarts), with what their popup shows besides (the
// title, the "new" badges, the container they came out of) and what every grant carries (the
// reason, the transaction, the event).
//
//   RewardSet set;
//   set.Rewards = {coins, box};
//   set.Reason = "TaskReward";
//   ledger.Grant(set, {RewardClaimKeys::LevelComplete("island", taskId)}, onClosed);
//
// A row gives its set back as its popup shows it (RewardLedger::RowSet): every random reward box
// rolled into ResolvedBoxContents, the title in the player's language. The popup builds its own
// data from it (MultiRewardView::DisplayAndRewardData).
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Rewards {

struct RewardSet {
    // One card pack (or crate) behind a part of a row's rewards.
    struct Pack {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        int Count = 0;  // rewards it gave
        bool operator==(const Pack&) const = default;
    };

    // The reason the contents of a random reward box are granted with.
    static constexpr const char* BoxContentsReason = "RandomRewardBox";

    std::vector<Data::RewardData> Rewards;  // shown and granted, in display order
    // The contents of the random reward boxes among Rewards, one list per box in the order the
    // boxes occur; a box without an entry is rolled when its row is opened.
    std::vector<std::vector<Data::RewardData>> ResolvedBoxContents;
    bool HasResolvedBoxContents = false;  // false: none given
    std::vector<int> NewIndexes;          // first-page positions with the "new" badge
    bool HasNewIndexes = false;
    std::string Reason;
    std::string Title;     // empty: filled from TitleKey
    std::string TitleKey;  // empty too: "REWARDS_EARNED_TITLE"
    // The item the rewards came out of (a card pack, a crate); None: no container.
    Data::TileType ContainerTileType = Data::TileType::None;
    int ContainerTileLevel = 0;
    std::string TransactionId;  // empty or "None": the row's id
    std::string EventId;
    std::string EventInstanceId;
};

}  // namespace Pebblefen::Rewards
