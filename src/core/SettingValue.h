#pragma once
// A remote setting's value as the game keeps it: the in-code defaults hold booleans, 32-bit
// integers, 32-bit and 64-bit floats and text; a key is read as a boolean, an integer, a 32-bit
// float or text.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace Pebblefen::Core {

enum class SettingType : std::uint8_t { Bool, Int, Float, Double, String };

// The alternatives follow SettingType's order.
using SettingValue = std::variant<bool, std::int32_t, float, double, std::string>;

// "bool", "int", "float", "double", "string": the words of the defaults file.
constexpr const char* ToString(SettingType type) {
    switch (type) {
        case SettingType::Bool: return "bool";
        case SettingType::Int: return "int";
        case SettingType::Float: return "float";
        case SettingType::Double: return "double";
        case SettingType::String: return "string";
    }
    return "?";
}

inline SettingType TypeOf(const SettingValue& value) { return static_cast<SettingType>(value.index()); }

// The types a key can be read as.
template <class T>
inline constexpr bool IsReadableSetting = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                                          std::is_same_v<T, float> || std::is_same_v<T, std::string>;

template <class T>
constexpr SettingType SettingTypeOf() {
    static_assert(IsReadableSetting<T> || std::is_same_v<T, double>,
                  "settings are bool, int, float, double or std::string");
    if constexpr (std::is_same_v<T, bool>)
        return SettingType::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return SettingType::Int;
    else if constexpr (std::is_same_v<T, float>)
        return SettingType::Float;
    else if constexpr (std::is_same_v<T, double>)
        return SettingType::Double;
    else
        return SettingType::String;
}

// A key read under another type than the one its cached value was first read as:
// "Setting 'PerfMonChance' was read as float and cannot be read as int".
class SettingCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A list setting that does not parse: a piece without ':' or a name listed twice.
class SettingFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Pebblefen::Core
