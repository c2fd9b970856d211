/*
 * Compares two integer vectors by size, then item by item in order.
 */
#include "framework/core/Sequence.h"

namespace TeskCore::Core::Util {

bool Sequence::AreEqual(const std::vector<int>& current, const std::vector<int>& previous) {
    return current == previous;
}

}  // namespace TeskCore::Core::Util
