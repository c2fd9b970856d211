#pragma once
// Name tables of the enumerations that definition files and saved records write by member name.
// Each enumeration keeps one sorted table in its .cpp; these helpers search it.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace Pebblefen::Data {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The member name of `value`, or its decimal number when no member has that value.
template <class E>
std::string EnumToText(std::span<const EnumName<E>> table, E value) {
    for (const auto& entry : table)
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<long long>(value));
}

// Member names only, exact case.
template <class E>
bool EnumFromText(std::span<const EnumName<E>> table, std::string_view text, E& out) {
    auto it = std::find_if(table.begin(), table.end(), [&](const EnumName<E>& e) { return e.name == text; });
    if (it == table.end()) return false;
    out = it->value;
    return true;
}

}  // namespace Pebblefen::Data
