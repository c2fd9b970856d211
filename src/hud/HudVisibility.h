#pragma once
// When the HUD's bars hide and come back for the tasks and the dialogs: a dialog's start hides
// them for a cutscene and shows them for any other dialog; a task window's last step (its rewards
// have flown and the completion runs) hides them, the end of a task's completion brings them
// back. A dialog's end changes nothing.
#include <functional>
#include <vector>

#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di

namespace Pebblefen::Hud {

// Subscribes `setVisible` to those facts (each only where it is declared), for `owner`.
void FollowTaskScreens(Di::SignalBus& signals, const Di::SubscriptionOwner& owner,
                       const std::function<void(bool visible)>& setVisible, std::vector<Di::Subscription>& into);

}  // namespace Pebblefen::Hud
