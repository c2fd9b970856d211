/*
 * Folds every input byte by byte into one number and keeps no state, so changing a constant or the
 * mixing order changes the draws.
 */
#include "platform/backend/SeededDraw.h"

namespace Backend {

std::uint64_t SeededDraw::Hash(std::uint64_t seed, const std::string& a, const std::string& b, std::int32_t k) {
    std::uint64_t h = 1469598103934665603ull ^ seed;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    for (unsigned char c : a) mix(c);
    // Separates the texts: without it "ab", "c" and "a", "bc" would hash alike.
    mix(0);
    for (unsigned char c : b) mix(c);
    mix(0);
    for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>((k >> (8 * i)) & 0xff));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

double SeededDraw::Chance(std::uint64_t seed, const std::string& a, const std::string& b, std::int32_t k) {
    // The 53 bits left fit a double exactly, so the largest result is (2^53 - 1) / 2^53.
    return static_cast<double>(Hash(seed, a, b, k) >> 11) / static_cast<double>(1ull << 53);
}

}  // namespace Backend
