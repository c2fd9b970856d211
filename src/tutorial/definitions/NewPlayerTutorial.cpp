/*
 * Builds the first-time player's tutorial as one phase, a chain of steps with the triggers that
 * start, complete or skip them and the prompts they show meanwhile. Build only describes the
 * steps; the triggers made here are asked later, while the tutorial runs. Steps that wait for the
 * player complete on the state of the board, order or task and not on the tap they ask for, so a
 * player who gets there another way moves on too.
 */
#include "tutorial/definitions/NewPlayerTutorial.h"

#include "data/TileType.h"
#include "tasks/IDialogSettings.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/finders/BoardFinders.h"

namespace Pebblefen::Tutorial::Definition {

PF_ACTIVE_TUTORIAL(kLiveGroup, NewPlayerTutorial);

NewPlayerTutorial::NewPlayerTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Actions> actions,
                                     std::shared_ptr<Find> find, std::shared_ptr<Tasks::IDialogSettings> dialogSettings)
    : triggers_(std::move(triggers)),
      actions_(std::move(actions)),
      find_(std::move(find)),
      dialogSettings_(std::move(dialogSettings)) {}

// Missing settings count as dialogs switched on. The IntroDialog step asks this through a
// predicate that captures this, so the tutorial object has to outlive the phase it builds.
bool NewPlayerTutorial::IsDialogEnabled() const { return !dialogSettings_ || dialogSettings_->IsDialogEnabled(); }

TutorialPhase NewPlayerTutorial::Build() {
    using Data::TileType;
    using Area = TextHintController::Area;
    // These three are used without a check, so they have to be supplied; only the dialog settings
    // may be null.
    auto& t = *triggers_;
    auto& a = *actions_;
    auto& f = *find_;
    const auto screen = TutorialPointerType::Screen;
    // Makes a new trigger at each call for the board being open: Inventory completes on it,
    // TapCoffeeProducer and DragToOrder need it to start. The lambda captures locals by reference,
    // so it must not be kept beyond Build.
    const auto boardOpen = [&] { return t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), true); };

    // The same producer check that completes MergeCoffeeProducer starts TapCoffeeProducer, there
    // joined with boardOpen, so a player who closed the board in between gets the tap prompt only
    // once it is open again. DragToOrder completes on any of three signs: the order's requirement
    // met, its item gone from the grid, or the order no longer active. Waiting for one alone could
    // leave the prompt up after the player took another way. OpenTask likewise accepts the
    // finished task in place of the open view, and CompleteTask then finds its own condition
    // already met.
    return TutorialBuilder::Phase(PhaseName)
        .Step("Delay")
        .TakeAction(a.DelaySeconds(2))
        .SkipSave()
        .EndStep()
        // Diveva's welcome, only while story dialogs are on.
        .Step("IntroDialog")
        .PlayDialog(IntroKnot)
        .SkippedBy(t.Predicate([this] { return !IsDialogEnabled(); }))
        .EndStep()
        // Onto the board, whichever way the player opens it.
        .Step("Inventory")
        .StartedBy(t.Always())
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("Inventory")))
        .ShowPointer(screen, f.PosByTutorialTag("Inventory"), nullptr, 0)
        .TakeAction(a.TextHint("Let's go to the merge grid", Area::World, TextHintController::PositonHigh))
        .CompletedBy(boardOpen())
        .SkipSave()
        .EndStep()
        .Step("MergeCoffeeProducer")
        .TakeAction(a.MergePrompt(true, TileType::ProducerCoffee, 1, 0, nullptr, true))
        .TakeAction(a.TextHint("Drag one coffee item on top of the other to merge them together.", Area::MergeArea,
                               TextHintController::PositonLowest))
        .CompletedBy(t.GridContains(TileType::ProducerCoffee, 1, true, 1))
        .EndStep()
        .Step("TapCoffeeProducer")
        .StartedBy(t.All({t.GridContains(TileType::ProducerCoffee, 1, true, 1), boardOpen()}))
        .ShowPointer(screen, f.TileByType(TileType::ProducerCoffee, 1), f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(a.TextHint("Tap the coffee producer to produce coffee.", Area::MergeArea,
                               TextHintController::PositonHighest))
        .CompletedBy(t.GridContains(TileType::Coffee, 0, true, 1))
        .EndStep()
        // Skipped when the first order was filled before this point.
        .Step("DragToOrder")
        .StartedBy(t.All({t.GridContainsOrderItem(FirstOrder, true), boardOpen()}))
        .TakeAction(
            a.TextHint("Drag items to customers when they are ready", Area::MergeArea, TextHintController::PositonLow))
        .TakeAction(a.MergePrompt(f.OrderItem(FirstOrder), f.PosByTutorialTag("TaskCardOrder")))
        .CompletedBy(t.Any({t.OrderRequirementCompletion(FirstOrder), t.GridContainsOrderItem(FirstOrder, false),
                            t.OrderActive(FirstOrder, false)}))
        .SkippedBy(t.QueuedOrderCompleted(FirstOrder))
        .EndStep()
        .Step("MergeCoffee")
        .TakeAction(a.MergePrompt(true, TileType::Coffee, 1, 0, nullptr, true))
        .CompletedBy(t.GridContains(TileType::Coffee, 1, true, 1))
        .EndStep()
        // Always skipped: the player serves the order without a prompt.
        .Step("ServeOrder")
        .ShowPointer(screen, f.PosByTutorialTag("ServeButton"), f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(
            a.TextHint("Tap the SERVE button to fill the order.", Area::MergeArea, TextHintController::PositonHigh))
        .CompletedBy(t.OrderActive(FirstOrder, false))
        .SkippedBy(t.Always())
        .EndStep()
        // From here the board's own hint offers any pair after 10 idle seconds.
        .Step("KeepMerging")
        .TakeAction(a.MergePrompt(true, TileType::None, 0, 10, nullptr, true))
        .EndStep()
        .Step("TaskReady")
        .StartedBy(t.IsObjectActive(f.ObjectByTutorialTag("TaskAvailableButton"), true))
        .ShowPointer(screen, f.PosByTutorialTag("TaskAvailableButton"), f.ObjectByTutorialTag("MergeArea"), 0)
        .TakeAction(a.Highlight(f.ObjectByTutorialTag("TaskAvailableButton")))
        .TakeAction(a.TextHint("A task is ready to complete!", Area::MergeArea, TextHintController::PositonHigh))
        .CompletedBy(t.IsObjectActive(f.ObjectByTutorialTag("MergeArea"), false))
        .EndStep()
        .Step("OpenTask")
        .ShowPointer(screen, f.TaskButtonPos(FirstTask), nullptr, 0)
        .CompletedBy(
            t.Any({t.IsObjectActive(f.ObjectByTutorialTag("TaskView", true), true), t.TaskComplete(FirstTask)}))
        .SkipSave()
        .EndStep()
        .Step("CompleteTask")
        .ShowPointer(screen, f.PosByTutorialTag("CompleteTaskButton"), f.ObjectByTutorialTag("TaskView"), 0)
        .CompletedBy(t.TaskComplete(FirstTask))
        .EndStep()
        .Done();
}

}  // namespace Pebblefen::Tutorial::Definition
