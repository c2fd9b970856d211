/*
 * Answers the pointers' two questions straight from live game objects, storing no state of its
 * own. Each source is optional, and an absent one counts as giving no reason to hold or hide a
 * pointer.
 */
#include "tutorial/pointers/GamePointerConditions.h"

#include "board/MergeArea.h"
#include "framework/ui/ISharedOverlayView.h"
#include "rewards/ExperienceTracker.h"
#include "tutorial/engine/ITutorialDialogs.h"

namespace Pebblefen::Tutorial {

GamePointerConditions::GamePointerConditions(Di::Optional<Rewards::ExperienceTracker> experience,
                                             Di::Optional<Board::MergeArea> board,
                                             Di::Optional<Framework::Ui::ISharedOverlayView> overlay,
                                             Di::Optional<ITutorialDialogs> dialogs)
    : experience_(experience.Shared()),
      board_(board.Shared()),
      overlay_(overlay.Shared()),
      dialogs_(dialogs.Shared()) {}

bool GamePointerConditions::HoldsForLevelUp() const {
    // The limit is exclusive: with a level-up available, level 2 holds the pointers back and level
    // 3 does not.
    return experience_ && experience_->IsLevelUpAvailable() && experience_->XpLevel() < 3;
}

bool GamePointerConditions::IsScreenCovered() const {
    if (overlay_ && overlay_->IsActive()) return true;
    if (board_ && board_->IsOpen()) return true;
    return dialogs_ && dialogs_->IsPlaying();
}

}  // namespace Pebblefen::Tutorial
