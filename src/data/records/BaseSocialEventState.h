#pragma once
// The base of the social event records: the save pair and the id of the event instance the
// record belongs to. Its constructor sets nothing.
#include <optional>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

template <class T>
class BaseSocialEventState : public Framework::Data::SaveData {
public:
    std::optional<std::string> ActiveEventInstance;  // absent when none runs

    bool operator==(const BaseSocialEventState&) const = default;

protected:
    BaseSocialEventState() = default;
};

}  // namespace Pebblefen::Data
