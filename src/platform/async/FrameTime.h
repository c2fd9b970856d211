#pragma once
// What the frame loop tells the scheduler about the frame it is running.
#include <cstdint>

namespace Async {

struct FrameTime {
    double gameTime = 0.0;    // scaled game seconds since start (stands still while paused)
    double realTime = 0.0;    // unscaled seconds since start
    std::uint64_t frame = 0;  // frame counter
};

}  // namespace Async
