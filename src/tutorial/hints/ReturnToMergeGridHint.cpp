/*
 * Guides a player who can finish no task back to the board button. A signal handler stores whether
 * the player is stuck, and Tick combines that stored flag with the live state of the screen before
 * asking the pointer whether the hint is due. A press on the interface restarts the wait.
 */
#include "tutorial/hints/ReturnToMergeGridHint.h"

#include "board/OnboardingSwitches.h"
#include "platform/di/SignalBus.h"
#include "tasks/RequirementsMetForAnyTaskNotifier.h"
#include "tutorial/hints/IHintConditions.h"

namespace Pebblefen::Tutorial {

using Notifier = Tasks::RequirementsMetForAnyTaskNotifier;

ReturnToMergeGridHint::ReturnToMergeGridHint(std::shared_ptr<Di::SignalBus> signals,
                                             std::shared_ptr<IHintConditions> conditions)
    : signals_(signals), conditions_(std::move(conditions)), pointer_(std::move(signals), IdleSeconds) {}

void ReturnToMergeGridHint::Initialize() {
    pointer_.Restart(conditions_->Now());
    if (signals_->IsDeclared<Notifier::Signal>())
        requirements_ = signals_->Subscribe<Notifier::Signal>(
            [this](const Notifier::Signal& s) { UpdateIsStuck(s.AreTaskRequirementsMet); });
}

void ReturnToMergeGridHint::Dispose() {
    requirements_ = {};
    pointer_.Hide();
}

// The switch, the area and the tutorial's completion are read here and not in Tick, so a change in
// them takes effect with the next signal. Until the first signal isStuck_ is false and no button
// is looked up.
void ReturnToMergeGridHint::UpdateIsStuck(bool areTaskRequirementsMet) {
    IHintConditions& c = *conditions_;
    isStuck_ = c.IsEnabled(Board::OnboardingSwitches::ReturnToMergeGridHint) && c.IsInFirstArea() &&
               !areTaskRequirementsMet && c.IsNewPlayerTutorialCompleted();
}

void ReturnToMergeGridHint::Tick() {
    IHintConditions& c = *conditions_;
    const double now = c.Now();
    // A tap on the interface counts as the player doing something.
    if (c.UiFingerWentDown()) pointer_.Restart(now);
    const auto button = isStuck_ ? c.Tagged(MergeGridButtonTag) : std::nullopt;
    const bool eligible = isStuck_ && !c.IsStepActive() && button && button->activeInHierarchy && !c.IsBoardOpen() &&
                          c.NothingDisplayed() && !c.IsOverlayShown() && !c.IsDialogPlaying();
    // button is used below without another test; that holds as long as Due refuses every
    // ineligible tick.
    if (!pointer_.Due(eligible, now)) return;
    auto& request = pointer_.Request();
    request.Position = {button->world.x, button->world.y, 0};
    // The button is on the canvas: the hand stands on its screen point.
    if (button->screen)
        request.ScreenPosition = Data::Float2{button->screen->x, button->screen->y};
    else
        request.ScreenPosition.reset();
    request.Parent = nullptr;
    pointer_.Show();
}

}  // namespace Pebblefen::Tutorial
