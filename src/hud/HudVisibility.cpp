/*
 * Turns four task and dialog signals into calls of one show-or-hide function. The latest signal
 * decides: nothing is counted, so after two hides a single show brings the bars back.
 */
#include "hud/HudVisibility.h"

#include "platform/di/SignalBus.h"
#include "tasks/TaskMarker.h"
#include "tasks/cutscene/CutsceneSignals.h"
#include "tasks/dialog/DialogSignals.h"
#include "tasks/world/TaskRequirementView.h"

namespace Pebblefen::Hud {

// Each handler keeps its own copy of `setVisible`, so whatever that function captures has to live
// as long as the subscriptions, which the caller holds in `into`.
void FollowTaskScreens(Di::SignalBus& signals, const Di::SubscriptionOwner& owner,
                       const std::function<void(bool visible)>& setVisible, std::vector<Di::Subscription>& into) {
    if (signals.IsDeclared<Tasks::DialogStartedSignal>())
        into.push_back(signals.Subscribe<Tasks::DialogStartedSignal>(
            [setVisible](const Tasks::DialogStartedSignal& s) { setVisible(!s.IsCutscene); }, owner));
    if (signals.IsDeclared<Tasks::CutsceneVisibilitySignal>())
        into.push_back(signals.Subscribe<Tasks::CutsceneVisibilitySignal>(
            [setVisible](const Tasks::CutsceneVisibilitySignal& s) { setVisible(!s.IsPlaying); }, owner));
    if (signals.IsDeclared<Tasks::TaskRequirementView::CompletingSignal>())
        into.push_back(signals.Subscribe<Tasks::TaskRequirementView::CompletingSignal>(
            [setVisible] { setVisible(false); }, owner));
    if (signals.IsDeclared<Tasks::TaskMarker::CompletionEndedSignal>())
        into.push_back(
            signals.Subscribe<Tasks::TaskMarker::CompletionEndedSignal>([setVisible] { setVisible(true); }, owner));
}

}  // namespace Pebblefen::Hud
