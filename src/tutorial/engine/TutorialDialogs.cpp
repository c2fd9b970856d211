/*
 * Forwards each tutorial dialog call straight to the shared dialog player and keeps no state of
 * its own, so completion and playing are whatever the player reports at that moment.
 */
#include "tutorial/engine/TutorialDialogs.h"

#include "tasks/dialog/DialogPlayer.h"

namespace Pebblefen::Tutorial {

TutorialDialogs::TutorialDialogs(std::shared_ptr<Tasks::DialogPlayer> player) : player_(std::move(player)) {}

void TutorialDialogs::Play(const std::string& knot, Data::RgbaColor overlayColor) {
    player_->Play(knot, false, overlayColor, false);
}

bool TutorialDialogs::IsComplete() const { return player_->IsComplete(); }

bool TutorialDialogs::IsPlaying() const { return player_->IsPlaying(); }

void TutorialDialogs::CloseBox() { player_->CloseBox(); }

}  // namespace Pebblefen::Tutorial
