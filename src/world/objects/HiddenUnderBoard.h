#pragma once
// A canvas of the island's floating buttons (pins over buildings, the merchant's order list):
// its pictures follow the world but draw as interface canvases, over everything the world
// draws, so an open board would show them on top of its tiles and hand them its taps. While the
// board is open this switches the canvas off; once it closes, back on. Whether the buttons are
// shown stays their owners' (the canvas object's active flag is left alone).
//
//   - {type: Canvas, sortingLayerName: CanvasSprite, sortingOrder: 1}
//   - {type: HiddenUnderBoard}
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Board {
class MergeArea;
}  // namespace Pebblefen::Board

namespace Pebblefen::World {

class HiddenUnderBoard final : public Engine::Component {
public:
    void Construct(Di::Optional<Board::MergeArea> board);
    // Tests hand the board in directly.
    void Setup(std::shared_ptr<Board::MergeArea> board) { board_ = std::move(board); }

    void LateUpdate() override;
    // Switches the canvas for the board's state now.
    void Apply();

private:
    std::shared_ptr<Board::MergeArea> board_;
};

}  // namespace Pebblefen::World
