/*
 * Builds a two-step tutorial around one fixed order: a hint with a drag prompt from a matching
 * board item to the order's card, then a general merge prompt. It keeps no state of its own; the
 * triggers watch the order and the grid.
 */
#include "tutorial/definitions/features/PartialCompletionTutorial.h"

#include "data/TileType.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/finders/BoardFinders.h"

namespace Pebblefen::Tutorial {

PartialCompletionTutorial::PartialCompletionTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                                     std::shared_ptr<Actions> actions)
    : triggers_(std::move(triggers)), find_(std::move(find)), actions_(std::move(actions)) {}

// The start needs the order active and its item on the grid, and the end accepts the opposite of
// either, so the prompt does not outlast what it points at. For example, merging away the only
// matching item ends the step although the order is still unfilled.
TutorialPhase PartialCompletionTutorial::Build() {
    auto& t = *triggers_;
    auto& f = *find_;
    auto& a = *actions_;
    return TutorialBuilder::Phase("PartialCompletion")
        .Step("PartialCompletionAvailable")
        .StartedBy(t.All({t.OrderActive(kOrder, true), t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), true),
                          t.GridContainsOrderItem(kOrder, true)}))
        .TakeAction(a.TextHint("You can always fill orders by dragging items to customers.",
                               TextHintController::Area::MergeArea, TextHintController::PositonLow))
        .TakeAction(a.MergePrompt(f.OrderItem(kOrder), f.PosByTutorialTag("TaskCardOrder")))
        .CompletedBy(t.Any({t.OrderRequirementCompletion(kOrder), t.GridContainsOrderItem(kOrder, false),
                            t.OrderActive(kOrder, false)}))
        .EndStep()
        .Step("KeepMerging")
        .TakeAction(a.MergePrompt(true, Data::TileType::None, 0, 10.0f, nullptr, true))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial
