#include "framework/core/SequenceEquality.h"

namespace TeskCore::Core::Util {

bool SequenceEquality::AreEqual(const std::vector<int>& current, const std::vector<int>& previous) {
    return current == previous;
}

}  // namespace TeskCore::Core::Util
