#pragma once
// Helpers for the WriteFields and ReadFields of records. Include this in a record's .cpp only
// (it brings in the whole JSON library).
//
//   void PlayerState::WriteFields(nlohmann::json& out) const {
//       WriteField(out, "Coins", Coins);
//       WriteField(out, "LastDailyReset", LastDailyReset);   // SaveTime
//       WriteField(out, "HighestLevels", HighestLevels);     // std::map<std::string, int>
//   }
//   void PlayerState::ReadFields(const nlohmann::json& in) {
//       ReadField(in, "Coins", Coins);
//       ...
//   }
//
// ReadField leaves the field as it is when the key is missing (a record written before the
// field existed keeps the default) and throws SaveFormatError when the value has the wrong kind
// or a number does not fit the field: a save file is outside input, so a bad value never turns
// into a wrapped or undefined number. Nested objects: write a json object and read it with
// ReadValue on each of its fields, or give the type nlohmann's to_json/from_json.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/ISaveData.h"
#include "framework/data/SaveErrors.h"

namespace Pebblefen::Framework::Data {

template <class T>
void ReadValue(const nlohmann::json& value, T& out, std::string_view where);

namespace Detail {

[[noreturn]] inline void WrongKind(std::string_view where, std::string_view expected) {
    throw SaveFormatError("Field '" + std::string(where) + "': expected " + std::string(expected));
}

template <class T>
void ReadInteger(const nlohmann::json& value, T& out, std::string_view where) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) WrongKind(where, "a smaller number");
        out = static_cast<T>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) WrongKind(where, "a number of at least 0");
            if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                WrongKind(where, "a smaller number");
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                WrongKind(where, "a number in range");
        }
        out = static_cast<T>(v);
    } else {
        WrongKind(where, "a whole number");
    }
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

}  // namespace Detail

inline nlohmann::json ToJsonValue(SaveTime time) { return time.time_since_epoch().count(); }

template <class T>
void ReadValue(const nlohmann::json& value, T& out, std::string_view where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Detail::WrongKind(where, "true or false");
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Detail::ReadInteger(value, raw, where);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        Detail::ReadInteger(value, out, where);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) Detail::WrongKind(where, "a number");
        const double v = value.get<double>();
        if (std::isfinite(v) && (v > std::numeric_limits<T>::max() || v < std::numeric_limits<T>::lowest()))
            Detail::WrongKind(where, "a number in range");
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) Detail::WrongKind(where, "a text");
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, SaveTime>) {
        std::int64_t ms = 0;
        Detail::ReadInteger(value, ms, where);
        out = SaveTime(std::chrono::milliseconds(ms));
    } else if constexpr (Detail::IsVector<T>::value) {
        if (!value.is_array()) Detail::WrongKind(where, "a list");
        T items;
        items.reserve(value.size());
        for (const auto& item : value) {
            typename T::value_type element{};
            ReadValue(item, element, where);
            items.push_back(std::move(element));
        }
        out = std::move(items);
    } else if constexpr (Detail::IsStringMap<T>::value) {
        if (!value.is_object()) Detail::WrongKind(where, "a mapping");
        T items;
        for (const auto& [key, item] : value.items()) ReadValue(item, items[key], where);
        out = std::move(items);
    } else {
        value.get_to(out);
    }
}

template <class T>
void ReadField(const nlohmann::json& in, std::string_view key, T& field) {
    auto it = in.find(key);
    if (it == in.end()) return;
    ReadValue(*it, field, key);
}

template <class T>
nlohmann::json ToJsonValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (Detail::IsVector<T>::value) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : value) items.push_back(ToJsonValue(item));
        return items;
    } else if constexpr (Detail::IsStringMap<T>::value) {
        nlohmann::json items = nlohmann::json::object();
        for (const auto& [key, item] : value) items[key] = ToJsonValue(item);
        return items;
    } else {
        return nlohmann::json(value);
    }
}

template <class T>
void WriteField(nlohmann::json& out, std::string_view key, const T& value) {
    out[std::string(key)] = ToJsonValue(value);
}

}  // namespace Pebblefen::Framework::Data
