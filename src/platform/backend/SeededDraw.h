#pragma once
// Numbers the backend draws for its simulated players and recorded runs: the same seed, texts and
// index always give the same number, on every machine.
#include <cstdint>
#include <string>

namespace Backend {

class SeededDraw {
public:
    // 64 mixed bits of the seed, two texts and an index (FNV-1a, then a finaliser).
    static std::uint64_t Hash(std::uint64_t seed, const std::string& a, const std::string& b, std::int32_t k);
    // The same as a number from 0 (included) to 1 (excluded).
    static double Chance(std::uint64_t seed, const std::string& a, const std::string& b, std::int32_t k);
};

}  // namespace Backend
