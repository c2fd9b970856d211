/*
 * Lays out the guided steps from the unlocked zone, through the badger's rescue and the clearing
 * of paths and a tree, to the repaired general store. The steps for a task follow one pattern:
 * open the board, make or tap for an item, close the board, open the task, complete it. A finished
 * task is then the start condition of the next dialog or marker, which ties the stretches
 * together. Nothing is counted here: progress is read from tiles on the grid, completed tasks and
 * active views. The order of the Step calls is the order of the story.
 */
#include "tutorial/definitions/island/RepairGeneralStoreTutorial.h"

#include "tutorial/definitions/island/GeneralStoreTasks.h"

namespace Pebblefen::Tutorial::Island {

// Grid, Done and Active make conditions for the steps to hold, so Build describes the tutorial and
// does not test the player's progress itself.
TutorialPhase RepairGeneralStoreTutorial::Build() {
    using namespace GeneralStoreTasks;
    using T = TextHintController;
    // The second version builds its phase under this same name.
    TutorialPhase phase = TutorialBuilder::Phase("RepairGeneralStore");
    // Every board but the last waits a second before pointing.
    auto openBoard = [this](TutorialStep& step, const char* task) -> TutorialStep& {
        // The one-second wait comes from Wait, since OpenBoard itself is given a delay of 0. The
        // step comes back by reference, so SkippedBy and SkipSave chained on the result still
        // apply to it.
        return OpenBoard(Wait(step, 1), task, 0);
    };

    // The walk to the badger's kit.
    auto& walk = Activate(phase.Step("Walk1").StartedBy(Done(UnlockZone)), "TutorialCircle5", true);
    // The walk also ends if the kit is already on the grid or the badger is rescued, so a player
    // who went ahead need not reach the circle. The prompt's text is the one thing taken from
    // settings_.
    walk.TakeAction(actions_->MovePrompt(true, settings_->MovePromptText(), Pos("Player"), Pos("TutorialCircle5"), 1))
        .CompletedBy(Any({triggers_->IsPlayerOnObject(find_->RendererByTutorialTag("TutorialCircle5")),
                          Grid(TileType::CleaningKit, 0, 1), Done(RescueBadger)}));
    // Undoes both things Walk1 switched on, the move prompt and the circle, so it has to follow
    // that step. Without it nothing else in this phase would turn them off.
    Activate(phase.Step("HideCircle4").TakeAction(actions_->MovePrompt(false, "", nullptr, nullptr, 0)),
             "TutorialCircle5", false);

    // The badger's kit and rescue.
    Hint(Point(phase.Step("HighlightChest1"), Pos("FreeBadgerKit")), "Tap the present marker to collect it.",
         Area::World, T::PositonLow)
        .StartedBy(Done(UnlockZone))
        .CompletedBy(Any({Grid(TileType::CleaningKit, 0, 1), Done(RescueBadger)}));
    openBoard(phase.Step("Inventory1"), RescueBadger).SkipSave();
    // Aims for Cleaning 3, with a delay of 1. No skip is added, unlike the later merges for
    // cleaning items and tools.
    MergeStep(phase.Step("MergeToGiantSponge"), TileType::Cleaning, 3, 1, RescueBadger, TileOf(TileType::CleaningKit));
    KeepMerging(phase.Step("KeepMerging")).SkipSave();
    CloseBoard(phase.Step("CloseInventory1"), RescueBadger, 0);
    OpenTask(phase.Step("OpenTask1"), RescueBadger, 0).SkipSave();
    CompleteTask(phase.Step("CompleteTask4"), RescueBadger, 1);
    phase.Step("RescueBadgerDialog").StartedBy(Done(RescueBadger)).PlayDialog("BadgerTutorial01");

    // A sponge for the first path.
    openBoard(phase.Step("GenerateSpongeInventory"), ClearPath1).SkippedBy(Grid(TileType::Cleaning, 0, 1)).SkipSave();
    // Shares its skip with the board step above. If a Cleaning 0 tile is left over from the
    // rescue, both are passed over and the guide goes on towards closing the board.
    MergeStep(phase.Step("GenerateSponge"), TileType::Cleaning, 0, 1, ClearPath1, TileOf(TileType::CleaningKit))
        .SkippedBy(Grid(TileType::Cleaning, 0, 1));
    KeepMerging(phase.Step("KeepMerging1")).SkipSave();
    CloseBoard(phase.Step("CloseInventory2"), ClearPath1, 0);
    OpenTask(phase.Step("OpenTask2"), ClearPath1, 0).SkipSave();
    CompleteTask(phase.Step("GenearteSpongComplete"), ClearPath1, 1);

    // The tool kit, tapped for the second path.
    Hint(Point(phase.Step("HighlightChest2"), Pos("GeneralShopCleaningToolKit")),
         "Tap the present marker to collect it.", Area::World, T::PositonLow)
        .StartedBy(Done(ClearPath1))
        .CompletedBy(Any({Grid(TileType::ToolKit, 0, 1), Done(ClearPath2)}));
    openBoard(phase.Step("Inventory4"), ClearPath2).SkipSave();
    // The pointer aims at the kit's tile inside the merge area, so both must be there before it
    // starts. One Tools 0 tile is enough to end it, or to skip it from the outset.
    Point(phase.Step("TapReminderOnToolProducer"), TileOf(TileType::ToolKit), Tag("MergeArea"))
        .StartedBy(All({Grid(TileType::ToolKit, 0, 1), Active("MergeArea")}))
        .CompletedBy(Any({Grid(TileType::Tools, 0, 1), Done(ClearPath2)}))
        .SkippedBy(Grid(TileType::Tools, 0, 1));
    CloseBoard(phase.Step("CloseInventory3"), ClearPath2, 0);
    OpenTask(phase.Step("OpenTask3"), ClearPath2, 0).SkipSave();
    CompleteTask(phase.Step("CompleteTask5"), ClearPath2, 1);

    // The first repair.
    openBoard(phase.Step("Inventory5"), Repair1).SkippedBy(Grid(TileType::Tools, 1, 1)).SkipSave();
    // The item asked for and the item that skips the step must stay the same: here Tools 1, and
    // one such tile will do. Changing one number means changing the other, and the board step's
    // skip as well.
    MergeStep(phase.Step("MergetoLargeKnife1"), TileType::Tools, 1, 1, Repair1, TileOf(TileType::ToolKit))
        .SkippedBy(Grid(TileType::Tools, 1, 1));
    KeepMerging(phase.Step("KeepMerging2")).SkipSave();
    CloseBoard(phase.Step("CloseInventory4"), Repair1, 0);
    OpenTask(phase.Step("OpenTask4"), Repair1, 0).SkipSave();
    CompleteTask(phase.Step("MergetoLargeKnifeComplete1"), Repair1, 1);
    phase.Step("RepairGeneralStore01").StartedBy(Done(Repair1)).PlayDialog("BadgerTutorial02");

    // The tree, a walk away.
    openBoard(phase.Step("Inventory6"), CleanTree).SkippedBy(Grid(TileType::Tools, 3, 1)).SkipSave();
    MergeStep(phase.Step("MergetoAxe1"), TileType::Tools, 3, 1, CleanTree, TileOf(TileType::ToolKit))
        .SkippedBy(Grid(TileType::Tools, 3, 1));
    KeepMerging(phase.Step("KeepMerging3")).SkipSave();
    CloseBoard(phase.Step("CloseInventory5"), CleanTree, 0);
    // The calls work from the inside out on one step: it opens the task, focuses it, then gains
    // the hint about walking.
    Hint(FocusTask(OpenTask(phase.Step("OpenTask5"), CleanTree, 0), CleanTree),
         "If a task is too far you'll have to walk to complete it follow the footprints to find it.", Area::World,
         T::PositonLow)
        .SkipSave();
    Point(phase.Step("MergeToAxeComplete1"), Pos("CompleteTaskButton"), Tag("TaskView"), 1)
        .CompletedBy(Any({Grid(TileType::Tools, 3, 1), Done(CleanTree)}));

    // The world producer, then the second repair, opened from its marker.
    Hint(Point(phase.Step("IntroWorldProducer"), Pos("FirstWoodProducer")),
         "Most items to complete tasks are harvested from the world.", Area::World, T::PositonLow)
        .StartedBy(Done(CleanTree))
        .CompletedBy(Any({Grid(TileType::ForageKitWood, 0, 1), Grid(TileType::Wood, 0, 2), Done(Repair2)}))
        .SkipSave();
    OpenBoard(phase.Step("Inventor7"), Repair2, 0).SkipSave();
    // No producer tile is passed, as the wood comes from the world producer introduced just before
    // and not from a kit on the board.
    Hint(MergeStep(phase.Step("MergeToPlank"), TileType::Wood, 4, 0, Repair2),
         "Merging on Slimed items will clear up space on your mergeboard.", Area::MergeArea, T::PositonLowest);
    // The second repair has two merge goals in a row, Wood 4 and then Tools 2. A Tools 2 tile
    // already on the grid skips just this one.
    MergeStep(phase.Step("MergetoHandSaw"), TileType::Tools, 2, 1, Repair2, TileOf(TileType::ToolKit))
        .SkippedBy(Grid(TileType::Tools, 2, 1));
    KeepMerging(phase.Step("KeepMerging4")).SkipSave();
    CloseBoard(phase.Step("CloseInventory6"), Repair2, 0);
    FocusTask(OpenTask(phase.Step("OpenTask6"), Repair2, 0), Repair2).SkipSave();
    CompleteTask(phase.Step("CompleteTask7"), Repair2, 0).SkipSave();
    phase.Step("FocusFinalRepaironGeneralStore").SkipSave();
    phase.Step("RepairGeneralStore02").StartedBy(Done(Repair2)).PlayDialog("BadgerTutorial03");
    KeepMerging(phase.Step("KeepMerging5")).SkipSave();
    // This Done belongs to the phase and yields the finished result. The Done used in the
    // conditions above takes a task and is a different function.
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
