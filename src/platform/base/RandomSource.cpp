#include "platform/base/RandomSource.h"

namespace Engine {

float SeededRandom::RangeInclusive(float min, float max) {
    if (!(max > min)) return min;
    // Draw on a 2^24 grid that includes both ends, so max itself can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> step(0, kSteps);
    return min + (max - min) * (static_cast<float>(step(engine_)) / static_cast<float>(kSteps));
}

int SeededRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(engine_);
}

}  // namespace Engine
