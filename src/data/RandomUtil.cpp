#include "data/RandomUtil.h"

namespace Pebblefen {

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

int RandomUtil::GetRandomWeightedIndex(std::span<const float> weights, IRandomSource& random) {
    const std::size_t n = weights.size();
    if (n <= 1) return 0;
    float total = 0;
    for (float w : weights) total += w;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float r = random.RangeInclusive(0.0f, total);
        if (r < weights[i]) return static_cast<int>(i);
        total -= weights[i];
    }
    return static_cast<int>(n - 1);
}

}  // namespace Pebblefen
