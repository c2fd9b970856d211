#pragma once
// Every merge board of the player, by board id: the main board "Inventory" and the shrine
// boards, with the main board's storage and the count of merges. Slot 0.
#include <map>
#include <string>
#include <vector>

#include "data/MergeGridData.h"
#include "data/records/MergeInventoryState.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class MergeGridState final : public Framework::Data::SaveData {
public:
    // The id of the main board (not stored).
    static constexpr const char* InventoryKey = "Inventory";

    MergeGridState();

    // A new record holds the empty main board, which the board seeds from its layout.
    std::map<std::string, MergeGridData> Grids;
    Data::MergeInventoryState MergeInventoryState;
    std::vector<std::string> CompletedGrids;  // shrine boards whose task completed, each once
    int MergeCount = 0;

    // Records a completed shrine board once; false when it was recorded before. The main board
    // never completes (false).
    bool AddCompletedGrid(const std::string& gridId);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const MergeGridState&) const = default;
};

}  // namespace Pebblefen::Data
