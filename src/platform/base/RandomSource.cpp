/*
 * Maps the twister's raw 32-bit numbers to ranges; both range methods draw through Below, which
 * may use up more than one number for a result.
 */
#include "platform/base/RandomSource.h"

namespace Engine {

std::uint32_t SeededRandom::Below(std::mt19937& engine, std::uint32_t span) {
    // A span of 0 stands for all 2^32 values, a count that doesn't fit 32 bits.
    if (span == 0) return static_cast<std::uint32_t>(engine());
    std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine())) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span: for a span of 10 it is 6, so low words 0 to 5 are redrawn and
        // each result keeps equally many draws.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine())) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

float SeededRandom::RangeInclusive(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // Draw on a 2^24 grid that includes both ends, so max itself can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    const std::uint32_t step = Below(engine_, kSteps + 1);
    return min + (max - min) * (static_cast<float>(step) / static_cast<float>(kSteps));
}

int SeededRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracted in 64 bits, since the distance from the lowest to the highest int overflows an
    // int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(engine_, span));
}

}  // namespace Engine
