#pragma once
// The allowance of each dynamic order slot (slot 0), by slot id: how many more orders the slot
// may give out now and the moment from which its next allowance counts. With the slot's
// definition (QueueSize, EnqueueTimeInMinutes) it is a token bucket; the order service keeps it.
#include <map>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class DynamicOrderState final : public Framework::Data::SaveData {
public:
    struct Slot {
        int QueueSize = 0;
        Framework::Data::SaveTime LastEnqueueTime = Framework::Data::SaveTime::min();
        bool operator==(const Slot&) const = default;
    };

    std::map<std::string, Slot> Slots;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const DynamicOrderState&) const = default;
};

}  // namespace Pebblefen::Data
