/*
 * Stores and restores the map of planned notifications, the one field this record adds to those
 * the file layer handles itself.
 */
#include "framework/data/NotificationState.h"

#include "framework/data/SaveJson.h"

namespace Pebblefen::Framework::Data {

void NotificationState::WriteFields(nlohmann::json& out) const {
    WriteField(out, "ScheduledNotifications", ScheduledNotifications);
}

void NotificationState::ReadFields(const nlohmann::json& in) {
    ReadField(in, "ScheduledNotifications", ScheduledNotifications);
}

}  // namespace Pebblefen::Framework::Data
