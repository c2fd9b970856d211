#pragma once
// What the energy-boost tutorials read and set of the board's selection: the selected tile and
// its definition, putting a remembered tile back, and holding the selection while a view covers
// the board (a tap beside the board then deselects nothing).
#include <memory>

namespace Pebblefen::Board {
class IMergeTile;
}
namespace Pebblefen::Data {
struct TileData;
}

namespace Pebblefen::Tutorial {

class ITutorialSelection {
public:
    virtual ~ITutorialSelection() = default;
    // None without a board or a selection.
    virtual std::shared_ptr<Board::IMergeTile> SelectedTile() const = 0;
    // The selected tile's level definition, or none.
    virtual const Data::TileData* SelectedTileData() const = 0;
    virtual void SetSelectedTile(const std::shared_ptr<Board::IMergeTile>& tile) = 0;
    virtual void SetBlockDeselect(bool block) = 0;
};

}  // namespace Pebblefen::Tutorial
