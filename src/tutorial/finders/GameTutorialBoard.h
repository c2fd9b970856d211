#pragma once
// The tutorials' view of the game's merge board, found when first asked (the board screen comes
// with the game-start scene); without a board every count is 0 and every tile missing.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "tutorial/finders/ITutorialBoard.h"

namespace Pebblefen::Board {
class IMergeTile;
class MergeGrid;
template <class T>
class Later;
}  // namespace Pebblefen::Board

namespace Pebblefen::Tutorial {

class GameTutorialBoard final : public ITutorialBoard {
public:
    using Interfaces = Di::Interfaces<ITutorialBoard>;
    using Deps = Di::Deps<Di::Optional<Board::Later<Board::MergeGrid>>>;
    explicit GameTutorialBoard(Di::Optional<Board::Later<Board::MergeGrid>> board);

    int GetAvailableCount(Data::TileType type, int level) const override;
    bool IsFull() const override;
    void MatchingTilePositions(Data::TileType type, int level, std::vector<Engine::Vec2>& out) const override;
    std::optional<Engine::Vec2> NearestToOrigin(Data::TileType type, int level) const override;
    Engine::Vec2 GridMiddle() const override;
    std::optional<Engine::Vec2> ToScreen(Engine::Vec2 world) const override;

private:
    Board::MergeGrid* Grid() const;
    std::shared_ptr<Board::Later<Board::MergeGrid>> board_;
    mutable std::vector<std::shared_ptr<Board::IMergeTile>> tiles_;  // reused by every search
};

}  // namespace Pebblefen::Tutorial
