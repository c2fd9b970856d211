/*
 * Keeps the canvas on its own object enabled only while no board is open, rechecked on each
 * LateUpdate; without a board it stays enabled.
 */
#include "world/objects/HiddenUnderBoard.h"

#include "board/MergeArea.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(HiddenUnderBoard, "HiddenUnderBoard");

void HiddenUnderBoard::Construct(Di::Optional<Board::MergeArea> board) { board_ = board.Shared(); }

void HiddenUnderBoard::LateUpdate() { Apply(); }

void HiddenUnderBoard::Apply() {
    auto* canvas = Owner() ? Owner()->GetComponent<Engine::Canvas>() : nullptr;
    if (!canvas) return;
    const bool covered = board_ && board_->IsOpen();
    // Equal values mean a mismatch: enabled true with covered true switches off. Otherwise nothing
    // is written.
    if (canvas->Enabled() == covered) canvas->SetEnabled(!covered);
}

}  // namespace Pebblefen::World
