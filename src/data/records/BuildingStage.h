#pragma once
// The visual stage of an island building.
#include <cstdint>

namespace Pebblefen::Data {

enum class BuildingStage : std::int32_t {
    Construction0 = 0,
    Construction1 = 1,
    Construction2 = 2,
    Damage1 = 3,
    Damage2 = 4,
    Completed = 5,
    Swap1 = 6,
    Swap2 = 7,
    Swap3 = 8,
    Swap4 = 9,
};

}  // namespace Pebblefen::Data
