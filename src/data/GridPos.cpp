#include "data/GridPos.h"

#include <algorithm>
#include <ostream>

namespace Pebblefen {

GridPosPool GridPos::Pool;

std::string GridPos::ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
}

std::ostream& operator<<(std::ostream& out, const GridPos& pos) { return out << pos.ToString(); }

GridPos* GridPosPool::Spawn() {
    GridPos* pos;
    if (free_.empty()) {
        owned_.push_back(std::make_unique<GridPos>());
        pos = owned_.back().get();
    } else {
        pos = free_.back();
        free_.pop_back();
    }
    *pos = GridPos{};
    return pos;
}

void GridPosPool::Despawn(GridPos* pos) {
    if (pos == nullptr) return;
    const bool ours = std::any_of(owned_.begin(), owned_.end(), [pos](const auto& p) { return p.get() == pos; });
    if (!ours || std::find(free_.begin(), free_.end(), pos) != free_.end()) return;
    *pos = GridPos{};
    free_.push_back(pos);
}

}  // namespace Pebblefen
