/*
 * Builds, converts and reads the start layout of a merge board. SlotPosition ties matrix slots to
 * cell positions, and ConvertToMatrix applies its inverse to move an old Grid list into the
 * matrix. Reading keeps both layouts as written and does not convert, so GridList, which looks
 * only at the matrix, leaves out Grid entries until ConvertToMatrix has run.
 */
#include "data/MergeGridConfig.h"

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

MergeGridConfig::Matrix MergeGridConfig::EmptyMatrix() {
    Matrix m;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            GridEntry& e = m[row][col];
            // Needed because a default GridEntry has IsEmpty false and would count as an item.
            e.IsEmpty = true;
            e.Position = SlotPosition(row, col);
        }
    return m;
}

std::vector<GridEntry> MergeGridConfig::GridList() const {
    std::vector<GridEntry> out;
    for (const auto& row : GridMatrix)
        for (const auto& entry : row)
            if (!entry.IsEmpty) out.push_back(entry);
    return out;
}

void MergeGridConfig::SyncPositions() {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) GridMatrix[row][col].Position = SlotPosition(row, col);
}

void MergeGridConfig::ConvertToMatrix() {
    if (Version > 0) return;
    Matrix m = EmptyMatrix();
    for (const GridEntry& entry : Grid) {
        // Inverse of SlotPosition: (-5, 5) gives row 0, column 0 and (1, -3) gives row 8, column
        // 6, while (2, 0) gives column 7 and is dropped. If two entries share a position, the
        // later one wins.
        int row = 5 - entry.Position.y;
        int col = entry.Position.x + 5;
        if (row < 0 || row >= kRows || col < 0 || col >= kColumns) continue;
        m[row][col] = entry;
    }
    GridMatrix = m;
    Version = 1;
    Grid.clear();
}

void Read(RecordReader& r, GridEntry& out) {
    r.Field("Type", out.Type);
    r.Field("Level", out.Level);
    r.Field("Position", out.Position);
    r.Field("IsEmpty", out.IsEmpty);
    r.Field("IsTrapped", out.IsTrapped);
    r.Field("IsBoxed", out.IsBoxed);
    r.Field("IsPermanent", out.IsPermanent);
    r.Field("IsBubbled", out.IsBubbled);
    r.Field("Hitpoints", out.Hitpoints);
    // An empty entry holds no item, so its type and level are not checked.
    if (out.IsEmpty) return;
    TileType type = out.Type;
    int level = out.Level;
    r.Check("Type", [type, level](const DataLoader& d) { return CheckItemLevel(d, type, level); });
}

// The matrix is written as its filled cells, each with "Row" and "Column"; every other slot is
// an empty entry. The obsolete list keeps the entries' own positions.
void Read(RecordReader& r, MergeGridConfig& out) {
    r.Field("Version", out.Version);
    r.Field("IsShrine", out.IsShrine);
    r.Required("Identifier", out.Identifier);
    r.Field("Background", out.Background);
    r.Field("WorldOffset", out.WorldOffset);
    r.Field("AllowBubbles", out.AllowBubbles);
    r.Field("DisableSelling", out.DisableSelling);
    r.Field("Grid", out.Grid);
    out.GridMatrix = MergeGridConfig::EmptyMatrix();
    if (const Engine::Value* cells = r.Take("GridMatrix")) {
        if (!cells->IsList()) cells->Fail("GridMatrix", "expected a list of cells");
        // Tracks written cells separately, since a cell may itself be written with IsEmpty set and
        // the matrix could not show that it was used.
        std::vector<std::vector<bool>> taken(MergeGridConfig::kRows, std::vector<bool>(MergeGridConfig::kColumns));
        for (const Engine::Value& cell : cells->Items()) {
            RecordReader cr(cell, r.Context(), "GridMatrix cell");
            // Both start outside the board, so an index that was never filled in cannot pass for
            // row or column 0.
            int row = -1, col = -1;
            cr.Required("Row", row);
            cr.Required("Column", col);
            if (row < 0 || row >= MergeGridConfig::kRows) cr.Fail("Row", "rows run from 0 to 8");
            if (col < 0 || col >= MergeGridConfig::kColumns) cr.Fail("Column", "columns run from 0 to 6");
            if (taken[row][col])
                cr.Fail("Row", "cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is written twice");
            taken[row][col] = true;
            GridEntry entry;
            // Uses the same reader as Row and Column, because the item's fields sit beside them in
            // the cell record.
            Read(cr, entry);
            // The slot overrides any Position in the record: row 2, column 3 gives (-2, 3, 0).
            entry.Position = MergeGridConfig::SlotPosition(row, col);
            out.GridMatrix[row][col] = entry;
        }
    }
}

}  // namespace Pebblefen::Data
