/*
 * Reads and changes the board's selection for the tutorials, going through Grid for each call so
 * that no grid pointer is kept between calls.
 */
#include "tutorial/definitions/features/GameTutorialSelection.h"

#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "data/DataLoader.h"

namespace Pebblefen::Tutorial {

GameTutorialSelection::GameTutorialSelection(Di::Optional<Board::Later<Board::MergeGrid>> board,
                                             std::shared_ptr<Data::IDataLoader> dataLoader)
    : board_(board.Shared()), dataLoader_(std::move(dataLoader)) {}

// Null has two sources, no board holder injected or a holder with no grid yet, and callers must
// check for it.
Board::MergeGrid* GameTutorialSelection::Grid() const { return board_ ? board_->Get() : nullptr; }

std::shared_ptr<Board::IMergeTile> GameTutorialSelection::SelectedTile() const {
    auto* grid = Grid();
    return grid ? grid->SelectedTile() : nullptr;
}

// HasLevel guards the lookup, so a tile whose type and level have no definition gives null. The
// result is borrowed from the config, not owned.
const Data::TileData* GameTutorialSelection::SelectedTileData() const {
    auto tile = SelectedTile();
    if (!tile) return nullptr;
    const auto& config = dataLoader_->TileConfig();
    return config.HasLevel(tile->Type(), tile->Level()) ? &config.GetTileData(tile->Type(), tile->Level()) : nullptr;
}

void GameTutorialSelection::SetSelectedTile(const std::shared_ptr<Board::IMergeTile>& tile) {
    if (auto* grid = Grid()) grid->SetSelectedTile(tile);
}

// This is a plain flag, not a counter: one false undoes any number of trues. Without a grid the
// request is dropped, not kept for later.
void GameTutorialSelection::SetBlockDeselect(bool block) {
    if (auto* grid = Grid()) grid->BlockDeselect = block;
}

}  // namespace Pebblefen::Tutorial
