#pragma once
// The card collections: cards held and unseen, the running collection event, claimed rewards,
// prestige levels and the duplicate counters of the pity rule. Slot 0.
//
// The four optional sets are made empty by the collection services the first time they need
// them; a reader treats an absent set as empty.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/RewardData.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class CollectionState final : public Framework::Data::SaveData {
public:
    std::map<std::string, int> CollectedShards;  // shard id -> cards held
    std::set<std::string> UnseenShards;
    std::optional<std::string> ActiveEventInstance;
    Framework::Data::SaveTime EndDate = Framework::Data::SaveTime::min();
    std::optional<std::set<std::string>> CollectedSetRewards;
    std::optional<std::set<std::string>> CompletedCollections;
    std::map<std::string, int> PrestigeLevels;  // collection id -> prestige level
    std::optional<std::set<std::string>> CollectedCollectionRewards;
    std::optional<std::set<std::string>> IntroducedCollections;
    int LastFortuneShopThresholdCrossed = 0;
    bool IntroDialogPlayed = false;
    std::map<std::string, int> ConsecutiveDuplicatesByRarity;  // rarity -> duplicates in a row
    // Fortune-shop purchases made so far; the last one's reward while it is not yet granted (its
    // duplicates are already paid: the grant is replayed at start under the purchase's number).
    int FortuneShopPurchases = 0;
    std::optional<RewardData> PendingFortuneShopReward;

    // A shard id is a set id, "_" and an index ("Garden_3"). The set id is the part before the
    // first "_", or the whole id when it has none.
    static std::string GetSetId(std::string_view shardId);
    // The decimal index between the first and the second "_". Throws std::invalid_argument when
    // the id has no "_" or no number there, std::out_of_range when the number is too large.
    static int GetSetIndexId(std::string_view shardId);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const CollectionState&) const = default;
};

}  // namespace Pebblefen::Data
