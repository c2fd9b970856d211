#pragma once
// The text form of a GridPos as save files write map keys: "x,y,z", no blanks ("3,-2,0").
// Reading splits at every ',' and reads the first three pieces as 32-bit integers; pieces after
// the third are ignored. Fewer than three pieces throw std::out_of_range, a piece that is not an
// integer std::invalid_argument, and an integer outside 32 bits std::out_of_range.
#include <string>
#include <string_view>

#include "data/GridPos.h"

namespace Pebblefen::Data {

class GridPosConverter {
public:
    // "x,y,z"; ",," when there is no value.
    static std::string ConvertTo(const GridPos* value);
    static GridPos ConvertFrom(std::string_view text);
};

}  // namespace Pebblefen::Data
