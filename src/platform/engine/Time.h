#pragma once
// The frame loop's clocks. Game time is scaled by timeScale; real time is not.
#include <cstdint>

namespace Engine {

struct Time {
    double time = 0;               // scaled game seconds since start
    double unscaledTime = 0;       // real seconds since start (frame-stamped)
    double deltaTime = 0;          // scaled seconds of this frame
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double timeScale = 1;
    double fixedDeltaTime = 0.02;         // the fixed-rate step
    double fixedTime = 0;                 // game time of the last fixed step
    double maximumDeltaTime = 1.0 / 3.0;  // caps a long frame's fixed steps
    std::uint64_t frameCount = 0;
};

}  // namespace Engine
