/*
 * Answers the tutorials' questions about the merge board by asking the live grid, and turns tiles
 * into world positions. Each method fetches the grid anew and has an answer for when there is
 * none: zero, false, an empty list, the origin or no value. Callers can therefore ask at any time,
 * whether or not a board exists.
 */
#include "tutorial/finders/GameTutorialBoard.h"

#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Tutorial {

GameTutorialBoard::GameTutorialBoard(Di::Optional<Board::Later<Board::MergeGrid>> board) : board_(board.Shared()) {}

// Null when no board was injected or the holder has no grid to give; every caller checks for it.
Board::MergeGrid* GameTutorialBoard::Grid() const { return board_ ? board_->Get() : nullptr; }

int GameTutorialBoard::GetAvailableCount(Data::TileType type, int level) const {
    auto* grid = Grid();
    return grid ? grid->GetAvailableCount(type, level) : 0;
}

bool GameTutorialBoard::IsFull() const {
    auto* grid = Grid();
    return grid && grid->IsFull();
}

void GameTutorialBoard::MatchingTilePositions(Data::TileType type, int level, std::vector<Engine::Vec2>& out) const {
    // Emptied before the grid check, so that a caller's reused list holds no old positions when
    // there is no board.
    out.clear();
    auto* grid = Grid();
    if (!grid) return;
    tiles_.clear();
    // Tiles that are boxed, trapped or bubbled are left out even when type and level match, so the
    // list can be empty while such tiles lie on the board.
    grid->GetMatchingTiles(tiles_, [type, level](Board::IMergeTile& t) {
        return t.Type() == type && t.Level() == level && !t.IsBoxed() && !t.IsTrapped() && !t.IsBubbled();
    });
    for (const auto& t : tiles_) out.push_back(Engine::WorldPositionOf(t->Object()));
    // The member is only a scratch list; emptying it keeps no tile handles between calls.
    tiles_.clear();
}

std::optional<Engine::Vec2> GameTutorialBoard::NearestToOrigin(Data::TileType type, int level) const {
    auto* grid = Grid();
    if (!grid) return std::nullopt;
    auto tile = grid->GetNearestByType(type, level, {0, 0});
    if (!tile) return std::nullopt;
    return Engine::WorldPositionOf(tile->Object());
}

Engine::Vec2 GameTutorialBoard::GridMiddle() const {
    auto* grid = Grid();
    // A missing grid or a missing middle object both give the origin, which a caller cannot tell
    // from a real middle at (0, 0).
    auto* middle = grid ? grid->GridMiddle.Get() : nullptr;
    return middle ? Engine::WorldPositionOf(*middle) : Engine::Vec2{};
}

std::optional<Engine::Vec2> GameTutorialBoard::ToScreen(Engine::Vec2 world) const {
    auto* grid = Grid();
    // The grid needs an owner before its runtime is used to reach the scenes.
    if (!grid || !grid->Owner()) return std::nullopt;
    auto& scenes = grid->GetRuntime().Scenes();
    // The camera is looked up by tag on every call, so no pointer to it can outlive its scene.
    // Without the tagged object or its Camera component there is no screen point.
    auto* tagged = scenes.FindWithTag("MergeCamera", true);
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) return std::nullopt;
    return camera->WorldToScreen(world);
}

}  // namespace Pebblefen::Tutorial
