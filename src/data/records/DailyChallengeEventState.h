#pragma once
// What the daily challenges last saw: unlocked days and the last play day. Slot 0.
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class DailyChallengeEventState final : public Framework::Data::SaveData {
public:
    int LastDaysUnlocked = 0;     // at the last check, to notice a newly unlocked day
    int LastTabViewUnlocked = 0;  // when the challenge tab was last viewed, for its badge
    Framework::Data::SaveTime LastPlayDate = Framework::Data::SaveTime::min();

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const DailyChallengeEventState&) const = default;
};

}  // namespace Pebblefen::Data
