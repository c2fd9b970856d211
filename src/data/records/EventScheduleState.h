#pragma once
// The scheduled event instances the player has completed; the schedule skips and prunes them.
// Slot 0.
#include <set>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class EventScheduleState final : public Framework::Data::SaveData {
public:
    std::set<std::string> CompletedEffectiveInstanceIds;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const EventScheduleState&) const = default;
};

}  // namespace Pebblefen::Data
