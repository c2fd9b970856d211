#pragma once
// A timed buff definition (an entry of GameData.Buffs, also named by research items and tiles):
// how it combines, what it changes and by how much, its icon, its texts and how long it runs.
#include <cstdint>
#include <string>

#include "data/ActiveBuff.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

struct BuffData {
    BuffType Type = BuffType::Percentage;
    BuffAttribute Attribute = BuffAttribute::MovementSpeed;
    float Value = 0;  // 0.25 with Percentage is +25 %
    std::string Icon;
    std::string Description;           // text key of the information panel's description
    std::string IconLabel;             // shown beside the icon in the top bar
    std::int32_t DurationMinutes = 0;  // under 1: never runs out by time
    std::string CachedName;            // the buff's name in running buffs, signals and lookups
    Engine::Value Source;              // the whole record as written
};

}  // namespace Pebblefen::Data
