#pragma once
// What a step's pointer shows: nothing, a pointer placed in the world, the hand on the interface,
// or a move prompt (which no pointer view shows).
#include <cstdint>

namespace Pebblefen::Tutorial {

enum class TutorialPointerType : std::int32_t { None = 0, World = 1, Screen = 2, Move = 3 };

}  // namespace Pebblefen::Tutorial
