#pragma once
// Checks on a data tree read from fuzzed text: every key of every map is found where it is.
#include <cstdlib>

#include "platform/base/Value.h"

namespace Fuzz {

inline void CheckTree(const Engine::Value& v) {
    if (v.IsList())
        for (const auto& item : v.Items()) CheckTree(item);
    if (!v.IsMap()) return;
    for (const auto& [key, value] : v.Entries()) {
        if (v.Find(key) == nullptr) std::abort();
        CheckTree(value);
    }
}

}  // namespace Fuzz
