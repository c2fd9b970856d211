#pragma once
// The competitive group event's progress, one entry per instance the player took part in: the
// group, the score and the next personal track tier to claim. Entries are never removed. Slot 0.
#include <map>
#include <optional>
#include <string>

#include "data/records/BaseSocialEventState.h"

namespace Pebblefen::Data {

class PvpCommunityEventState final : public BaseSocialEventState<PvpCommunityEventState> {
public:
    struct ActiveEventEntry {
        std::optional<std::string> GroupId;  // absent until the first score reply
        int Score = 0;
        int NextPersonalRewardIndex = 0;  // first personal tier not yet claimed

        bool operator==(const ActiveEventEntry&) const = default;
    };

    std::map<std::string, ActiveEventEntry> ActiveEvents;  // by instance id

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const PvpCommunityEventState&) const = default;
};

}  // namespace Pebblefen::Data
