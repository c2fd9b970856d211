#pragma once
// The co-operative group event's progress, one entry per instance the player took part in: the
// group the backend placed them in, their score, the next personal tier to pay and the group
// tiers already claimed. Entries stay after their instance ends (the recovery reads them). Slot 0.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/records/BaseSocialEventState.h"

namespace Pebblefen::Data {

class CommunityEventState final : public BaseSocialEventState<CommunityEventState> {
public:
    struct ActiveEventEntry {
        std::optional<std::string> GroupId;  // absent until the first score reply
        int Score = 0;
        int NextPersonalRewardIndex = 0;  // first personal tier not yet granted
        std::vector<int> CommunityRewardsClaimed;

        bool operator==(const ActiveEventEntry&) const = default;
    };

    std::map<std::string, ActiveEventEntry> ActiveEvents;  // by instance id

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const CommunityEventState&) const = default;
};

}  // namespace Pebblefen::Data
