#pragma once
// The end-of-content group event's progress: one entry per instance the player took part in
// (group and score; it has no personal track). Running while ActiveEventInstance is not empty,
// and only then do orders add its points. Slot 0, version 0.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/records/BaseSocialEventState.h"

namespace Pebblefen::Data {

class EndgameEventState final : public BaseSocialEventState<EndgameEventState> {
public:
    struct ActiveEventEntry {
        std::optional<std::string> GroupId;  // absent until the first score reply
        int Score = 0;
        int NextPersonalRewardIndex = 0;  // always 0: no personal track
        std::vector<int> CommunityRewardsClaimed;

        bool operator==(const ActiveEventEntry&) const = default;
    };

    std::map<std::string, ActiveEventEntry> ActiveEvents;  // by instance id

    bool IsActive() const { return ActiveEventInstance && !ActiveEventInstance->empty(); }

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const EndgameEventState&) const = default;
};

}  // namespace Pebblefen::Data
