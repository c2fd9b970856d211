/*
 * Writes a position as text for logs, such as "(3,-2,0)", and streams that same text.
 */
#include "data/GridPos.h"

#include <ostream>

namespace Pebblefen::Data {

std::string GridPos::ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
}

std::ostream& operator<<(std::ostream& out, const GridPos& pos) { return out << pos.ToString(); }

}  // namespace Pebblefen::Data
