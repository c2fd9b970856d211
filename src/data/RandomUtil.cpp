/*
 * Picks an index by walking the weights and drawing afresh at each one against the total still
 * left.
 */
#include "data/RandomUtil.h"

namespace Pebblefen::Data {

int RandomUtil::GetRandomWeightedIndex(std::span<const float> weights, IRandomSource& random) {
    const std::size_t n = weights.size();
    if (n <= 1) return 0;
    float total = 0;
    for (float w : weights) total += w;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float r = random.RangeInclusive(0.0f, total);
        if (r < weights[i]) return static_cast<int>(i);
        // With weights 2, 1, 1, index 1 is reached half the time and then wins 1 of 2, which gives
        // 1/4 overall.
        total -= weights[i];
    }
    return static_cast<int>(n - 1);
}

}  // namespace Pebblefen::Data
