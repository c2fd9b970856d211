#pragma once
// The game's notification record. It is loaded and kept; local notifications keep their own
// framework record. An unreadable record comes back empty. Slot 0.
#include <map>
#include <string>

#include "framework/data/CorruptStatePolicy.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class NotificationState final : public Framework::Data::SaveData {
public:
    static constexpr Framework::Data::CorruptStatePolicy CorruptState = Framework::Data::CorruptStatePolicy::Recreate;

    std::map<std::string, Framework::Data::SaveTime> LastScheduleTime;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const NotificationState&) const = default;
};

}  // namespace Pebblefen::Data
