/*
 * Describes the reward queue tutorial as a phase of three steps, which run on triggers rather than
 * on calls from here. The first step has only a start condition, the second does the teaching, and
 * the third adds a short pause. The class keeps only the factories that Build draws on.
 */
#include "tutorial/definitions/features/RewardQueueTutorial.h"

#include "data/TileType.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial {

RewardQueueTutorial::RewardQueueTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                         std::shared_ptr<Actions> actions)
    : triggers_(std::move(triggers)), find_(std::move(find)), actions_(std::move(actions)) {}

TutorialPhase RewardQueueTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    const auto coffee = Data::TileType::ProducerCoffee;
    // The finish counts producers on the board, not taps. With one level 1 coffee producer on the
    // board and one in the queue, a single tap makes two and completes the step. The full-board
    // skip matters because a queued reward would have no free cell to land in.
    return TutorialBuilder::Phase("RewardQueue")
        .Step("TaskComplete")
        .StartedBy(t.TaskComplete("Cafe-Zone01-01Cafe-003RepairWalls"))
        .EndStep()
        .Step("RewardQueueActive")
        .StartedBy(t.All({t.QueueContains(coffee, 1), t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), true)}))
        .ShowPointer(TutorialPointerType::Screen, f.PosByTutorialTag("RewardQueue"), f.ObjectByTutorialTag("MergeArea"),
                     0)
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("RewardQueue")))
        .TakeAction(a.TextHint("You earned rewards! Tap to send to the merge grid.",
                               TextHintController::Area::MergeArea, TextHintController::PositonHigh))
        .CompletedBy(t.GridContains(coffee, 1, true, 2))
        .SkippedBy(t.GridIsFull(true))
        .EndStep()
        .Step("Delay")
        .TakeAction(a.DelaySeconds(0.75f))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
