#pragma once
// A timed buff definition (an entry of GameData.Buffs, also named by research items and items).
// The buff rules read the rest of the record from `Source`.
#include <string>

#include "platform/base/Value.h"

namespace Pebblefen::Data {

struct BuffData {
    std::string CachedName;  // the buff's id
    std::string Icon;
    std::string IconLabel;
    Engine::Value Source;  // the whole record as written, for the buff rules
};

}  // namespace Pebblefen::Data
