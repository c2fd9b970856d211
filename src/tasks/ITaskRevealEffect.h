#pragma once
// The full-screen reveal some task completions play (dust clouds cover the screen after 2.25 s,
// then clear over the changed island). The world's effects serve it.
namespace Pebblefen::Tasks {

class ITaskRevealEffect {
public:
    static constexpr double CoverSeconds = 2.25;
    virtual ~ITaskRevealEffect() = default;
    // Starts the reveal (not awaited).
    virtual void PlayReveal() = 0;
};

}  // namespace Pebblefen::Tasks
