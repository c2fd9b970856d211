#pragma once
// The one saved record of every offer feature (slot 0): the offers bought and how often, the
// offer running in each slot, when each offer last started (or, once ended, when it ended), the
// running rolling-offer chain, and the shards promised by guaranteed-shard and random-shard packs.
//
// Slot keys of ActiveOfferIds: 0, 1, 2 the home-screen slots; 1000, 1001 the choice offers;
// 2000, 2001 the guaranteed-shard offers. Times are universal.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/data/SaveData.h"

namespace Pebblefen::Shop {

class OfferSaveData final : public Framework::Data::SaveData {
public:
    using Time = Framework::Data::SaveTime;

    std::vector<std::string> PurchasedOfferIds;
    std::map<std::string, int> PurchasedOfferCounts;
    Time OfferEndDate = Time::min();
    std::map<int, std::string> ActiveOfferIds;
    Time OfferStartDate = Time::min();
    std::map<std::string, Time> ShownOfferIds;
    std::optional<std::vector<std::string>> ForcedOfferIds;  // absent in older files
    std::optional<std::string> RollingOfferActiveId;
    int RollingOfferUnlockIndex = 0;
    Time RollingOfferStartDate = Time::min();
    std::set<int> RollingOfferUnlockAnimationShown;
    std::map<std::string, std::vector<std::string>> GuaranteedShardCandidates;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const OfferSaveData&) const = default;
};

}  // namespace Pebblefen::Shop
