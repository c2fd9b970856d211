/*
 * Delegates to vector equality, so order counts: {1, 2} differs from {2, 1}.
 */
#include "framework/core/SequenceEquality.h"

namespace Pebblefen::Framework::Core {

bool SequenceEquality::AreEqual(const std::vector<int>& current, const std::vector<int>& previous) {
    return current == previous;
}

}  // namespace Pebblefen::Framework::Core
