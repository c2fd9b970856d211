#pragma once
// The random draws of the game: every feature that draws takes an IRandomSource from its
// container, so a run with a seeded source (--seed) repeats exactly.
#include <cstdint>
#include <random>

namespace Engine {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // Uniform in [min, max], both ends included.
    virtual float RangeInclusive(float min, float max) = 0;
    // Uniform in [min, maxExclusive); min when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
};

// A Mersenne twister with a seed: the same seed gives the same sequence.
class SeededRandom final : public IRandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    float RangeInclusive(float min, float max) override;
    int Range(int min, int maxExclusive) override;

private:
    std::mt19937 engine_;
};

}  // namespace Engine
