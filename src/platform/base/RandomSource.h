#pragma once
// The random draws of the game: every feature that draws takes an IRandomSource from its
// container, so a run with a seeded source (--seed) repeats exactly. The game keeps one source
// for the whole process; a feature that needs a repeatable pick (a player's preset face) re-seeds
// it, draws, and re-seeds it with the frame number, so the draws of everyone else go on.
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
    // Starts the sequence again from `seed`. A source that replays fixed draws (a test's) keeps
    // its own order.
    virtual void Reseed(std::uint32_t /*seed*/) {}
    // Uniform in [0, 1], both ends included.
    float Value() { return RangeInclusive(0.0f, 1.0f); }
};

// A Mersenne twister with a seed: the same seed gives the same sequence, on every machine (the
// twister's raw numbers are fixed by the language; the mapping to ranges is our own, not the
// standard library's distributions, which differ between libraries).
class SeededRandom final : public IRandomSource {
public:
    explicit SeededRandom(std::uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}
    float RangeInclusive(float min, float max) override;
    int Range(int min, int maxExclusive) override;
    void Reseed(std::uint32_t seed) override { engine_.seed(seed); }

    // A uniform number in [0, span) from the twister's 32-bit draws, without bias: the draw
    // times the span, its high word, redrawn while the low word falls in the biased sliver.
    static std::uint32_t Below(std::mt19937& engine, std::uint32_t span);

private:
    std::mt19937 engine_;
};

}  // namespace Engine
