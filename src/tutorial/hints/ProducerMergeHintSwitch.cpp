/*
 * Works out on every tick whether producer pairs may be hinted and pushes the answer to the
 * board's merge prompt.
 */
#include "tutorial/hints/ProducerMergeHintSwitch.h"

#include "board/MergePromptAnimation.h"
#include "board/OnboardingSwitches.h"
#include "tutorial/hints/IHintConditions.h"

namespace Pebblefen::Tutorial {

ProducerMergeHintSwitch::ProducerMergeHintSwitch(std::shared_ptr<IHintConditions> conditions,
                                                 Di::Optional<Board::MergePromptAnimation> mergeHint)
    : conditions_(std::move(conditions)), mergeHint_(mergeHint.Shared()) {}

bool ProducerMergeHintSwitch::IsOn() const {
    IHintConditions& c = *conditions_;
    return !c.IsStepActive() && c.IsEnabled(Board::OnboardingSwitches::ProducerMergeHint) && c.IsInFirstThreeAreas();
}

void ProducerMergeHintSwitch::Tick() {
    // False is pushed as well as true, so pair hints go off on the next tick after a condition
    // fails. Without a merge prompt there is nothing to set.
    if (mergeHint_) mergeHint_->SetProducerPairHints(IsOn());
}

}  // namespace Pebblefen::Tutorial
