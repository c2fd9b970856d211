#pragma once
#include <cstdint>

namespace Engine {

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType : std::uint8_t { Restart, Yoyo };

}  // namespace Engine
