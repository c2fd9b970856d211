#pragma once
// What the view loader reads of the event schedule: the identifiers of the events running now.
// An identifier is the event's name, "__" and a suffix ("CardPackEvent__2024_05").
#include <string>
#include <vector>

namespace Pebblefen::Ui {

class IEventSchedule {
public:
    virtual ~IEventSchedule() = default;
    virtual std::vector<std::string> ActiveEventIds() const = 0;
};

}  // namespace Pebblefen::Ui
