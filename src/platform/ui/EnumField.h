#pragma once
// Reads an enumeration from its name in a scene or template file:
//   ReadEnum(v, "alignment", {{"UpperLeft", TextAnchor::UpperLeft}, ...})
// An unknown name is a DataError that lists the names allowed.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Value.h"

namespace Engine {

template <class E>
E ReadEnum(const Value& v, std::string_view field, std::initializer_list<std::pair<const char*, E>> names) {
    const std::string& text = v.Text(field);
    std::string allowed;
    for (auto& [name, value] : names) {
        if (text == name) return value;
        allowed += allowed.empty() ? name : std::string(", ") + name;
    }
    v.Fail(field, "'" + text + "' is not one of: " + allowed);
}

}  // namespace Engine
