#pragma once
// The tutorials' selection on the game's merge board, found when first asked; without a board
// nothing is selected and nothing is set.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/definitions/features/ITutorialSelection.h"

namespace Pebblefen::Board {
class MergeGrid;
template <class T>
class Later;
}  // namespace Pebblefen::Board
namespace Pebblefen::Data {
class IDataLoader;
}

namespace Pebblefen::Tutorial {

class GameTutorialSelection final : public ITutorialSelection {
public:
    using Interfaces = Di::Interfaces<ITutorialSelection>;
    using Deps = Di::Deps<Di::Optional<Board::Later<Board::MergeGrid>>, Data::IDataLoader>;
    GameTutorialSelection(Di::Optional<Board::Later<Board::MergeGrid>> board,
                          std::shared_ptr<Data::IDataLoader> dataLoader);

    std::shared_ptr<Board::IMergeTile> SelectedTile() const override;
    const Data::TileData* SelectedTileData() const override;
    void SetSelectedTile(const std::shared_ptr<Board::IMergeTile>& tile) override;
    void SetBlockDeselect(bool block) override;

private:
    Board::MergeGrid* Grid() const;
    std::shared_ptr<Board::Later<Board::MergeGrid>> board_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
};

}  // namespace Pebblefen::Tutorial
