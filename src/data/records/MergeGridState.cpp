/*
 * Saves and loads the merge boards and keeps the list of completed ones free of duplicates.
 */
#include "data/records/MergeGridState.h"

#include <algorithm>

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<MergeGridState> V>
void Fields(Io&& io, V& v) {
    io("Grids", v.Grids);
    io("MergeInventoryState", v.MergeInventoryState);
    io("CompletedGrids", v.CompletedGrids);
    io("MergeCount", v.MergeCount);
}

}  // namespace

void MergeGridState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void MergeGridState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

// Gives a new record its main board at once, so a lookup by InventoryKey finds an entry.
MergeGridState::MergeGridState() { Grids.emplace(InventoryKey, MergeGridData{}); }

bool MergeGridState::AddCompletedGrid(const std::string& gridId) {
    if (gridId == InventoryKey) return false;
    // The vector keeps the order of completion but does not prevent repeats by itself, so it is
    // searched first.
    if (std::find(CompletedGrids.begin(), CompletedGrids.end(), gridId) != CompletedGrids.end()) return false;
    CompletedGrids.push_back(gridId);
    return true;
}

}  // namespace Pebblefen::Data
