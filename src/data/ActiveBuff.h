#pragma once
// A running timed buff as the buffable values read it: how it combines, what it changes, the
// buff's name, when it ends and the id its owner chose. The numbers of both enumerations are
// written to saved records.
#include <chrono>
#include <string>
#include <string_view>

#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

// How a buff combines: Percentage multiplies by (1 + value), Incremental adds the value.
enum class BuffType { Percentage = 0, Incremental = 1 };
// What a buff changes.
enum class BuffAttribute { MovementSpeed = 0, MergeLuck = 1 };

struct ActiveBuff {
    using Time = Framework::Data::SaveTime;
    // The expiry of a buff without a duration: the last millisecond of the year 9999.
    static constexpr Time NeverExpires = Time(std::chrono::milliseconds(253402300799999));

    BuffType Type = BuffType::Percentage;
    BuffAttribute Attribute = BuffAttribute::MovementSpeed;
    std::string Name;  // the definition's CachedName
    Time ExpiryTime = NeverExpires;
    std::string Id;  // chosen by the buff's owner

    bool operator==(const ActiveBuff&) const = default;
};

// Every running buff is one of these: the definition's value travels with it.
struct ActiveBuffFloat : ActiveBuff {
    float Value = 0;

    bool operator==(const ActiveBuffFloat&) const = default;
};

const char* ToString(BuffType type);
const char* ToString(BuffAttribute attribute);
bool TryParse(std::string_view text, BuffType& out);
bool TryParse(std::string_view text, BuffAttribute& out);
constexpr const char* EnumTypeName(BuffType) { return "BuffType"; }
constexpr const char* EnumTypeName(BuffAttribute) { return "BuffAttribute"; }

}  // namespace Pebblefen::Data
