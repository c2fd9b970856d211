#include "data/records/MergeGridState.h"

#include <algorithm>

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void MergeGridState::WriteFields(nlohmann::json& out) const {
    Put(out, "Grids", Grids);
    Put(out, "MergeInventoryState", MergeInventoryState);
    Put(out, "CompletedGrids", CompletedGrids);
    Put(out, "MergeCount", MergeCount);
}

void MergeGridState::ReadFields(const nlohmann::json& in) {
    Get(in, "Grids", Grids);
    Get(in, "MergeInventoryState", MergeInventoryState);
    Get(in, "CompletedGrids", CompletedGrids);
    Get(in, "MergeCount", MergeCount);
}

}  // namespace Pebblefen::Scripts::Data

namespace Pebblefen::Scripts::Data {

MergeGridState::MergeGridState() { Grids.emplace(InventoryKey, MergeGridData{}); }

bool MergeGridState::AddCompletedGrid(const std::string& gridId) {
    if (gridId == InventoryKey) return false;
    if (std::find(CompletedGrids.begin(), CompletedGrids.end(), gridId) != CompletedGrids.end()) return false;
    CompletedGrids.push_back(gridId);
    return true;
}

}  // namespace Pebblefen::Scripts::Data
