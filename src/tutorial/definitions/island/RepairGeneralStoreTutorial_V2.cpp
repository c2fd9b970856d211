/*
 * Guides the player through the badger's rescue and the general store's repair, mainly by pointers
 * that come late. The steps are added in story order, and the long delays leave a player time to
 * act alone before being shown where to tap. Steps end on results, such as a tile on the grid or a
 * completed task, so it does not matter whether the pointer was followed. Each of the three badger
 * dialogs waits for its own task: the rescue, the first repair and the second.
 */
#include "tutorial/definitions/island/RepairGeneralStoreTutorial_V2.h"

#include "tutorial/definitions/island/GeneralStoreTasks.h"

namespace Pebblefen::Tutorial::Island {

// The number passed to the pointing helpers is a delay. It is 10 through the parts that repeat a
// known pattern and drops to 1 or below where something new is explained.
TutorialPhase RepairGeneralStoreTutorial_V2::Build() {
    using namespace GeneralStoreTasks;
    using T = TextHintController;
    // Shares its phase name with the first version, so the two are told apart by Version and not
    // by this string.
    TutorialPhase phase = TutorialBuilder::Phase("RepairGeneralStore");

    // The badger's kit and rescue.
    Point(phase.Step("HighlightChest1"), Pos("FreeBadgerKit"), nullptr, 10)
        .StartedBy(Done(UnlockZone))
        .CompletedBy(Any({Grid(TileType::CleaningKit, 0, 1), Done(RescueBadger)}));
    // The delay goes straight to OpenBoard, with no separate Wait on the step.
    OpenBoard(phase.Step("Inventory1"), RescueBadger, 10).SkipSave();
    // In this call 3 is the item's level and 10 the delay. The two numbers stand side by side and
    // would compile if swapped, so check the order when changing either.
    MergeStep(phase.Step("MergeToGiantSponge"), TileType::Cleaning, 3, 10, RescueBadger, TileOf(TileType::CleaningKit));
    KeepMerging(phase.Step("KeepMerging")).SkipSave();
    CloseBoard(phase.Step("CloseInventory1"), RescueBadger, 10);
    OpenTask(phase.Step("OpenTask1"), RescueBadger, 10).SkipSave();
    CompleteTask(phase.Step("CompleteTask4"), RescueBadger, 10);
    phase.Step("RescueBadgerDialog").StartedBy(Done(RescueBadger)).PlayDialog("BadgerTutorial01");

    // A sponge for the first path.
    OpenBoard(phase.Step("GenerateSpongeInventory"), ClearPath1, 10)
        .SkippedBy(Grid(TileType::Cleaning, 0, 1))
        .SkipSave();
    // With a Cleaning 0 tile already on the grid, this step and the board step before it are both
    // skipped. Closing the board and opening the task carry no such skip here.
    MergeStep(phase.Step("GenerateSponge"), TileType::Cleaning, 0, 10, ClearPath1, TileOf(TileType::CleaningKit))
        .SkippedBy(Grid(TileType::Cleaning, 0, 1));
    KeepMerging(phase.Step("KeepMerging1")).SkipSave();
    CloseBoard(phase.Step("CloseInventory2"), ClearPath1, 10);
    OpenTask(phase.Step("OpenTask2"), ClearPath1, 10).SkipSave();
    CompleteTask(phase.Step("GenearteSpongComplete"), ClearPath1, 10);

    // The tool kit, tapped for the second path.
    Point(phase.Step("HighlightChest2"), Pos("GeneralShopCleaningToolKit"), nullptr, 10)
        .StartedBy(Done(ClearPath1))
        .CompletedBy(Any({Grid(TileType::ToolKit, 0, 1), Done(ClearPath2)}));
    OpenBoard(phase.Step("Inventory4"), ClearPath2, 10).SkipSave();
    // Needs a ToolKit tile and an active merge area before it starts, because the pointer's target
    // is that tile on the board. Completing the second path also ends it, in case the tile it
    // waits for has already been used.
    Point(phase.Step("TapReminderOnToolProducer"), TileOf(TileType::ToolKit), Tag("MergeArea"), 10)
        .StartedBy(All({Grid(TileType::ToolKit, 0, 1), Active("MergeArea")}))
        .CompletedBy(Any({Grid(TileType::Tools, 0, 1), Done(ClearPath2)}))
        .SkippedBy(Grid(TileType::Tools, 0, 1));
    CloseBoard(phase.Step("CloseInventory3"), ClearPath2, 10);
    OpenTask(phase.Step("OpenTask3"), ClearPath2, 10).SkipSave();
    CompleteTask(phase.Step("CompleteTask5"), ClearPath2, 10);

    // The first repair.
    OpenBoard(phase.Step("Inventory5"), Repair1, 10).SkippedBy(Grid(TileType::Tools, 1, 1)).SkipSave();
    // The level in the skip repeats the level of the goal, Tools 1. If they differed, the step
    // could be skipped without the item or shown to a player who already has it.
    MergeStep(phase.Step("MergetoLargeKnife1"), TileType::Tools, 1, 10, Repair1, TileOf(TileType::ToolKit))
        .SkippedBy(Grid(TileType::Tools, 1, 1));
    KeepMerging(phase.Step("KeepMerging2")).SkipSave();
    CloseBoard(phase.Step("CloseInventory4"), Repair1, 10);
    OpenTask(phase.Step("OpenTask4"), Repair1, 10).SkipSave();
    CompleteTask(phase.Step("MergetoLargeKnifeComplete1"), Repair1, 10);
    phase.Step("RepairGeneralStore01").StartedBy(Done(Repair1)).PlayDialog("BadgerTutorial02");

    // The tree, a walk away.
    OpenBoard(phase.Step("Inventory6"), CleanTree, 10).SkippedBy(Grid(TileType::Tools, 3, 1)).SkipSave();
    // Asks for Tools 3, so the Tools 1 tile that satisfied the first repair does not skip this
    // step.
    MergeStep(phase.Step("MergetoAxe1"), TileType::Tools, 3, 10, CleanTree, TileOf(TileType::ToolKit))
        .SkippedBy(Grid(TileType::Tools, 3, 1));
    KeepMerging(phase.Step("KeepMerging3")).SkipSave();
    CloseBoard(phase.Step("CloseInventory5"), CleanTree, 10);
    // Uses a delay of 0, unlike the earlier OpenTask steps, so the focus on the distant task and
    // the hint about footprints are not held back by ten seconds.
    Hint(FocusTask(OpenTask(phase.Step("OpenTask5"), CleanTree, 0), CleanTree),
         "If a task is too far you'll have to walk to complete it. Follow the footprints.", Area::World, T::PositonLow)
        .SkipSave();
    Point(phase.Step("MergeToAxeComplete1"), Pos("CompleteTaskButton"), Tag("TaskView"), 1)
        .CompletedBy(Any({Grid(TileType::Tools, 3, 1), Done(CleanTree)}));

    // The world producer, then the second repair.
    Hint(Point(phase.Step("IntroWorldProducer"), Pos("FirstWoodProducer"), nullptr, 0.5f),
         "Most items to complete tasks are harvested from the world.", Area::World, T::PositonLow)
        .StartedBy(Done(CleanTree))
        .CompletedBy(Any({Grid(TileType::ForageKitWood, 0, 1), Grid(TileType::Wood, 0, 2), Done(Repair2)}))
        .SkipSave();
    OpenBoard(phase.Step("Inventor7"), Repair2, 10).SkipSave();
    // Pointing starts at once here, as the hint about slimed items belongs to this merge. The goal
    // is Wood 4, and no kit tile is given because wood is gathered in the world.
    Hint(MergeStep(phase.Step("MergeToPlank"), TileType::Wood, 4, 0, Repair2),
         "Merging on Slimed items will clear up space on your mergeboard.", Area::MergeArea, T::PositonLowest);
    // Follows the wood merge for the same task, so the board is closed after both goals. The skip
    // looks at the tool alone and says nothing about the wood.
    MergeStep(phase.Step("MergetoHandSaw"), TileType::Tools, 2, 10, Repair2, TileOf(TileType::ToolKit))
        .SkippedBy(Grid(TileType::Tools, 2, 1));
    KeepMerging(phase.Step("KeepMerging4")).SkipSave();
    CloseBoard(phase.Step("CloseInventory6"), Repair2, 10);
    // Comes straight after closing the board: this version adds no step of its own for opening the
    // second repair's task.
    CompleteTask(phase.Step("CompleteTask7"), Repair2, 10);
    // Waits for the task itself, so the closing dialog cannot start merely because the items are
    // ready.
    phase.Step("RepairGeneralStore02").StartedBy(Done(Repair2)).PlayDialog("BadgerTutorial03");
    KeepMerging(phase.Step("KeepMerging5")).SkipSave();
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
