/*
 * Leads the player across the water to the island's hut and back to the hub's next zone, with
 * pointers that hold off while the player works alone. Board and task steps are given a delay of
 * 5, while the boat, explore and visit steps pass none. Conditions look at outcomes: an area
 * completed, a view opened, a world entered, a tile made. Once the hut's second repair is done,
 * the steps for travel and repair are skipped and the homecoming remains.
 */
#include "tutorial/definitions/island/UnlockZone1Tutorial_V2.h"

#include "tutorial/definitions/island/LonelyCayTasks.h"

namespace Pebblefen::Tutorial::Island {

TutorialPhase UnlockZone1Tutorial_V2::Build() {
    using namespace LonelyCayTasks;
    using T = TextHintController;
    // Both versions call this phase UnlockZone1, so the name alone does not say which one was
    // built.
    TutorialPhase phase = TutorialBuilder::Phase("UnlockZone1");
    // A lambda, so that each step asks for the condition afresh and the task is named in one
    // place. Several steps combine it with a tile condition through Any.
    auto hutDone = [this] { return Done(HutRepair2); };

    // The dock.
    phase.Step("OtterMap").StartedBy(Done(TradingPost2)).PlayDialog("OtterMap");
    // A Tools 1 tile skips the visit to the board. The dock's steps leave out hutDone, since they
    // come before the trip it stands for.
    OpenBoard(phase.Step("Inventory1"), CleanDock, 5).SkippedBy(Grid(TileType::Tools, 1, 1)).SkipSave();
    // The second skip condition reads as two tiles of Tools 0. One such tile is not enough, and
    // the merge is then still guided.
    MergeStep(phase.Step("MergeToSaw1"), TileType::Tools, 1, 5, CleanDock, TileOf(TileType::ToolKit))
        .SkippedBy(Any({Grid(TileType::Tools, 1, 1), Grid(TileType::Tools, 0, 2)}));
    CloseBoard(phase.Step("CloseInventory1"), CleanDock, 5);
    // Plain opening of the task, with neither focus nor a hint about walking.
    OpenTask(phase.Step("OpenTask1"), CleanDock, 5).SkipSave();
    CompleteTask(phase.Step("CompleteTask1"), CleanDock, 5);

    // The trip.
    Hint(Point(phase.Step("TapTravelPoint"), Pos("TravelPointButton")), "Tap the travel marker to use the boat.",
         Area::World, T::PositonLow)
        .StartedBy(triggers_->AreaComplete("Dock"))
        .CompletedBy(Active("TravelView"))
        .SkippedBy(hutDone());
    // The travel view must be active first, as the button is looked up within it. The map's state
    // ends the step, so opening the view and leaving it again does not.
    Hint(Point(phase.Step("TapExploreButton"), Pos("ExploreButton"), Tag("TravelView")),
         "Use your map piece to reveal this island. Tap the Explore button.", Area::UI, T::PositonLowest)
        .StartedBy(Active("TravelView"))
        .CompletedBy(Maps(0))
        .SkippedBy(hutDone());
    // Points at the same tagged position as the explore step, so the hint's text is what tells the
    // player that the tap now means a visit. The old guide is cleared first, and arrival in
    // Island00 ends the step.
    Hint(Point(phase.Step("TapVisitButton").ClearGuide(), Pos("ExploreButton"), Tag("TravelView")),
         "Well done! The island has been revealed. Tap Visit to travel now!", Area::UI, T::PositonLowest)
        .CompletedBy(InWorld("Island00"))
        .SkippedBy(hutDone());
    phase.Step("LonelyCayArrival").PlayDialog("LonelyCay");

    // The path: tools from the kit.
    OpenBoard(Wait(phase.Step("Inventory2"), 3), ClearPath, 5)
        .SkippedBy(Any({Grid(TileType::Tools, 0, 1), hutDone()}))
        .SkipSave();
    // Starts with the merge area alone and does not check for the kit's tile, unlike the cleaning
    // kit's step further down.
    Point(phase.Step("Tap Tool Kit2"), TileOf(TileType::ToolKit), Tag("MergeArea"), 5)
        .StartedBy(Active("MergeArea"))
        .CompletedBy(Any({Grid(TileType::Tools, 0, 1), Grid(TileType::Tools, 1, 1), Done(ClearPath)}))
        .SkippedBy(Any({Grid(TileType::Tools, 0, 1), hutDone()}));
    // The one highlight in this version, on the button used to leave the board for the path.
    Highlight(CloseBoard(phase.Step("CloseInventory2"), ClearPath, 5), "GoButton").SkippedBy(hutDone());
    OpenTask(phase.Step("OpenTask2"), ClearPath, 5).SkippedBy(hutDone()).SkipSave();
    CompleteTask(phase.Step("CompleteTask2"), ClearPath, 5).SkippedBy(hutDone());

    // The hut's first repair: the cleaning kit's present, a giant sponge.
    Point(phase.Step("HighlightChest1"), Pos("Island00CleaningKit"), nullptr, 5)
        .CompletedBy(Any({Grid(TileType::CleaningKit, 0, 1), Done(HutRepair1)}))
        .SkippedBy(hutDone());
    OpenBoard(phase.Step("Inventory3"), HutRepair1, 5).SkippedBy(hutDone()).SkipSave();
    // Skipped by a Cleaning 3 tile or by the finished hut. Lower cleaning tiles do not count, so a
    // player with Cleaning 2 is still guided.
    MergeStep(phase.Step("MergeToGiantSponge"), TileType::Cleaning, 3, 5, HutRepair1, TileOf(TileType::CleaningKit))
        .SkippedBy(Any({Grid(TileType::Cleaning, 3, 1), hutDone()}));
    KeepMerging(phase.Step("KeepMerging")).SkippedBy(hutDone()).SkipSave();
    CloseBoard(phase.Step("CloseInventory3"), HutRepair1, 5).SkippedBy(hutDone());
    OpenTask(phase.Step("OpenTask3"), HutRepair1, 5).SkippedBy(hutDone()).SkipSave();
    CompleteTask(phase.Step("CompleteTask3"), HutRepair1, 5).SkippedBy(hutDone());

    // The hut's second repair: a sponge from the kit.
    OpenBoard(phase.Step("Inventory4"), HutRepair2, 5)
        .SkippedBy(Any({Grid(TileType::Cleaning, 0, 1), hutDone()}))
        .SkipSave();
    // Any here and All in the start differ on purpose: both the kit and the board are needed to
    // begin, but either a sponge or the finished repair is enough to end.
    Point(phase.Step("Tap Tool Cleaning Kit1"), TileOf(TileType::CleaningKit), Tag("MergeArea"), 5)
        .StartedBy(All({Grid(TileType::CleaningKit, 0, 1), Active("MergeArea")}))
        .CompletedBy(Any({Grid(TileType::Cleaning, 0, 1), Done(HutRepair2)}))
        .SkippedBy(Any({Grid(TileType::Cleaning, 0, 1), hutDone()}));
    CloseBoard(phase.Step("CloseInventory4"), HutRepair2, 5)
        .SkippedBy(Any({Grid(TileType::Cleaning, 0, 1), hutDone()}));
    OpenTask(phase.Step("OpenTask4"), HutRepair2, 5).SkippedBy(hutDone()).SkipSave();
    CompleteTask(phase.Step("CompleteTask4"), HutRepair2, 5).SkippedBy(hutDone());

    // Home: the fog of the second zone.
    auto& home = phase.Step("OpenTask5").StartedBy(InWorld("GameHub")).PlayDialog("OtterChest");
    // The reference named home keeps these statements on one step. A new Step call between them
    // would not change which step they alter.
    Hint(Wait(home, 0.5f), "You earned Magic from that Shrine! Let's go get rid of some of this evil fog!", Area::World,
         T::PositonLow);
    // The target comes from the task's id and not from a tag as elsewhere, so it belongs to the
    // same task that FocusTask is given.
    Point(FocusTask(home, UnlockZone), find_->TaskButtonPos(UnlockZone))
        .CompletedBy(Any({Active("TaskView"), Done(UnlockZone)}))
        .SkipSave();
    // Needs the unlocked zone and not just the opened task view, either of which ends the step
    // before.
    phase.Step("UnlockZone01").StartedBy(Done(UnlockZone)).PlayDialog("UnlockZone01");
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
