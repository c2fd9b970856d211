#pragma once
// What the view loader reads of the event schedule: the identifiers of the events running now.
// An identifier is the event's name, "__" and a suffix ("CardPackEvent__2024_05"). The offers'
// targeting reads whether the new player's grand opening runs.
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen::Ui {

class IEventSchedule {
public:
    virtual ~IEventSchedule() = default;
    virtual std::vector<std::string> ActiveEventIds() const = 0;
    // The schedule's last refresh found the player in the grand opening.
    virtual bool IsGrandOpeningActive() const { return false; }

    // The event id of an instance: the text before the first "__" ("CardPackEvent"); an id
    // without "__" is the whole id.
    static std::string GetEventPrefix(std::string_view instanceId) {
        return std::string(instanceId.substr(0, instanceId.find("__")));
    }
};

}  // namespace Pebblefen::Ui
