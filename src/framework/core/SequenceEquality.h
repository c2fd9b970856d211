#pragma once
// Comparison of two lists of integers.
#include <vector>

namespace Pebblefen::Framework::Core {

class SequenceEquality {
public:
    // Same count and the same item at every index; two empty lists are equal.
    static bool AreEqual(const std::vector<int>& current, const std::vector<int>& previous);
};

}  // namespace Pebblefen::Framework::Core
