#pragma once
// The framework's record of the local notifications it planned: identifier → numeric id as text,
// empty when made. No installer binds its save manager yet (the game keeps its own notification
// record, and the device's centre keeps what is planned).
#include <map>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Framework::Data {

class NotificationState final : public SaveData {
public:
    std::map<std::string, std::string> ScheduledNotifications;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const NotificationState&) const = default;
};

}  // namespace Pebblefen::Framework::Data
