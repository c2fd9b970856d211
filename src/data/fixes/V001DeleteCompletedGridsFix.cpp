#include "data/fixes/V001DeleteCompletedGridsFix.h"

#include <string>
#include <vector>

namespace Pebblefen::Data {

void V001DeleteCompletedGridsFix::Apply(MergeGridState& data) {
    for (const auto& id : data.CompletedGrids) data.Grids.erase(id);
    // Grids is ordered by plain text comparison, so the shrine boards come out sorted.
    std::vector<std::string> shrines;
    for (const auto& [id, grid] : data.Grids)
        if (id.starts_with(ShrinePrefix)) shrines.push_back(id);
    if (!shrines.empty()) shrines.pop_back();
    for (const auto& id : shrines) data.Grids.erase(id);
}

}  // namespace Pebblefen::Data
