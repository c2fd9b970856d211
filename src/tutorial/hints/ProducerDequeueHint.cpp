/*
 * Points the hand at the reward queue's button when a set of conditions has held long enough. Each
 * tick folds the conditions into one flag, hands it with the current time to the pointer, and
 * fills in and shows the request once the pointer reports it is due. A removal signal restarts the
 * wait through the same pointer that Initialize first starts.
 */
#include "tutorial/hints/ProducerDequeueHint.h"

#include "board/OnboardingSwitches.h"
#include "board/RewardQueueButton.h"
#include "platform/di/SignalBus.h"
#include "tutorial/hints/IHintConditions.h"

namespace Pebblefen::Tutorial {

// signals is copied into signals_ before pointer_ moves from it; members are initialised in
// declaration order, so signals_ must stay declared ahead of pointer_.
ProducerDequeueHint::ProducerDequeueHint(std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<IHintConditions> conditions)
    : signals_(signals), conditions_(std::move(conditions)), pointer_(std::move(signals), IdleSeconds) {}

void ProducerDequeueHint::Initialize() {
    pointer_.Restart(conditions_->Now());
    if (signals_->IsDeclared<Board::RewardQueueButton::RemoveRewardSignal>())
        dequeued_ = signals_->Subscribe<Board::RewardQueueButton::RemoveRewardSignal>(
            [this](const Board::RewardQueueButton::RemoveRewardSignal&) { OnDequeue(); });
}

void ProducerDequeueHint::Dispose() {
    dequeued_ = {};
    pointer_.Hide();
}

void ProducerDequeueHint::OnDequeue() { pointer_.Restart(conditions_->Now()); }

void ProducerDequeueHint::Tick() {
    IHintConditions& c = *conditions_;
    const auto queue = c.Tagged(RewardQueueTag);
    const bool eligible = c.IsBoardOpen() && c.IsEnabled(Board::OnboardingSwitches::ProducerDequeueHint) &&
                          c.IsInFirstTwoAreas() && c.IsRewardQueueEnabled() && queue && !c.IsBoardFull() &&
                          !c.IsStepActive() && c.NothingDisplayed() && c.QueueHoldsRootProducer();
    // Due is asked on ineligible ticks too. queue is dereferenced below without another test, so
    // this relies on Due refusing whenever eligible is false.
    if (!pointer_.Due(eligible, c.Now())) return;
    auto& request = pointer_.Request();
    request.Position = {queue->world.x, queue->world.y, 0};
    if (queue->screen)
        request.ScreenPosition = Data::Float2{queue->screen->x, queue->screen->y};
    else
        request.ScreenPosition.reset();
    // On the board: the hand is seen while the board is open.
    request.Parent = c.BoardObject();
    pointer_.Show();
}

}  // namespace Pebblefen::Tutorial
