#pragma once
// The definition of one merge board (9 rows by 7 columns): identity, art, rules and the items it
// starts with. The main board is "Inventory"; every shrine puzzle has its own.
//
//   column:   0   1   2   3   4   5   6
//   x:       -5  -4  -3  -2  -1   0   1
//   row 0 is y = 5 ... row 8 is y = -3
#include <array>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

struct GridEntry {
    TileType Type = TileType::None;
    int Level = 0;
    Int3 Position;  // x = column - 5, y = 5 - row, z = 0
    bool IsEmpty = false;
    bool IsTrapped = false;    // cannot move until it has been merged
    bool IsBoxed = false;      // hidden until an item is merged in an adjacent cell
    bool IsPermanent = false;  // never moved or merged
    bool IsBubbled = false;    // carried; seeding does not use it
    int Hitpoints = 0;         // also the item's maximum
};

struct MergeGridConfig {
    static constexpr int kRows = 9;
    static constexpr int kColumns = 7;
    using Matrix = std::array<std::array<GridEntry, kColumns>, kRows>;

    int Version = 0;  // 0: layout in the obsolete Grid list; 1: in GridMatrix
    bool IsShrine = false;
    std::string Identifier;  // key of the board in MergeGridState.Grids
    std::string Background;
    Float3 WorldOffset;
    bool AllowBubbles = false;
    bool DisableSelling = false;
    Matrix GridMatrix = EmptyMatrix();
    std::vector<GridEntry> Grid;  // obsolete start layout of version-0 configs

    // Every entry of the matrix that is not empty, row by row from row 0, each row from column 0.
    std::vector<GridEntry> GridList() const;

    // The cell position of a matrix slot.
    static Int3 SlotPosition(int row, int column) { return {column - 5, 5 - row, 0}; }
    // A matrix of empty entries, each at its slot's position.
    static Matrix EmptyMatrix();
    // Puts each entry's Position equal to its slot (done whenever the config is edited).
    void SyncPositions();
    // Moves a version-0 layout into the matrix: each Grid entry goes to the slot of its
    // Position (entries outside the board are dropped), free slots become empty entries,
    // Version becomes 1 and Grid is emptied. Nothing happens when Version is above 0.
    void ConvertToMatrix();
};

}  // namespace Pebblefen::Data
