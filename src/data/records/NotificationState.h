#pragma once
// The game's notification record. It is loaded and kept; local notifications keep their own
// framework record. An unreadable record comes back empty. Slot 0.
#include <map>
#include <string>

#include "framework/data/CorruptStatePolicy.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Scripts::Data {

class NotificationState final : public Tesk::Core::Save::SaveData {
public:
    static constexpr Tesk::Core::Save::CorruptStatePolicy CorruptState = Tesk::Core::Save::CorruptStatePolicy::Recreate;

    std::map<std::string, Tesk::Core::Save::SaveTime> LastScheduleTime;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const NotificationState&) const = default;
};

}  // namespace Pebblefen::Scripts::Data
