/*
 * Builds the garden story as one long phase that runs from the garden shop to the elder tree, the
 * trading post, Shrine Island and home again. Each stretch of board work follows one pattern: a
 * forage reminder, open the board, merge, close it, open the task. Steps are tied together by game
 * state, such as finished tasks, tiles on the board and active views, so the condition that ends
 * one step is often the one that starts the next. The task names come from GardenTasks, which
 * RepairGardenTutorial_V2 uses too.
 */
#include "tutorial/definitions/island/RepairGardenTutorial.h"

#include "tutorial/definitions/island/GardenTasks.h"

namespace Pebblefen::Tutorial::Island {

TutorialPhase RepairGardenTutorial::Build() {
    using namespace GardenTasks;
    using T = TextHintController;
    // RepairGardenTutorial_V2 gives its phase this same name, so the name alone does not tell the
    // two apart.
    TutorialPhase phase = TutorialBuilder::Phase("RepairGarden");
    // The return type has to be spelled out. Left to deduction, the lambda would return a
    // TutorialStep by value, and the triggers chained onto the result would be set on a copy and
    // not on the phase's step.
    auto forageHint = [this](TutorialStep& step) -> TutorialStep& {
        return Hint(step, "Don't forget to harvest from forage points in the world!.", Area::World, T::PositonLow);
    };

    // Shared by PressFindButton and PressFindButton2. The steps before them can end without the
    // information screen being open, on a touch in one case and on the map piece in the other.
    // Inactive("MergeChainScreen") then already holds, so the step need not wait for a button that
    // is not on screen.
    auto pressFind = [this](TutorialStep& step) -> TutorialStep& {
        return Point(Hint(Highlight(step, "FindButton"),
                          "Tap this to have the footprints lead you to the nearest producer of that type", Area::UI,
                          T::PositonLowest),
                     Pos("FindButton"), Tag("MergeChainScreen"))
            .CompletedBy(Any({Inactive("MergeChainScreen"), triggers_->AnyTouch()}))
            .SkipSave();
    };

    // The garden shop: a rag, from the cleaning forage point.
    forageHint(Point(phase.Step("WorldProducerReminder"), Pos("GeneralStoreForagePointCleaning")))
        .StartedBy(Done(StoreRepair2))
        .CompletedBy(Any({Grid(TileType::CleaningKit, 0, 1), Grid(TileType::Cleaning, 0, 2), Done(RescueLizard)}))
        .SkipSave();
    // Grid takes a tile type, a level and a count. With one level-1 cleaning item already on the
    // board, both this step and MergeToRag are skipped, so the player is not sent to make
    // something already there. Keep the two conditions equal.
    OpenBoard(Wait(phase.Step("Inventory1"), 2), RescueLizard, 0).SkippedBy(Grid(TileType::Cleaning, 1, 1)).SkipSave();
    MergeStep(phase.Step("MergeToRag"), TileType::Cleaning, 1, 1.5f, RescueLizard)
        .SkippedBy(Grid(TileType::Cleaning, 1, 1));
    KeepMerging(phase.Step("KeepMerging1")).SkipSave();
    CloseBoard(phase.Step("CloseInventory1"), RescueLizard, 0);
    OpenTask(phase.Step("OpenTask1"), RescueLizard, 0).SkipSave();
    phase.Step("RescueSquirrel").StartedBy(Done(RescueLizard)).PlayDialog("SquirrelTutorial01");

    // The garden shop's repair.
    Point(phase.Step("WorldProducerReminder2"), Pos("GeneralStoreForagePointCleaning"), nullptr, 2)
        .CompletedBy(Any({Grid(TileType::CleaningKit, 0, 1), Grid(TileType::Cleaning, 0, 2), Done(GardenShopRepair)}))
        .SkipSave();
    OpenBoard(Wait(phase.Step("InventoryForMergeToSponge"), 2), GardenShopRepair, 0)
        .SkippedBy(Grid(TileType::Cleaning, 2, 1))
        .SkipSave();
    MergeStep(phase.Step("MergeToSponge"), TileType::Cleaning, 1, 1, GardenShopRepair)
        .SkippedBy(Grid(TileType::Cleaning, 2, 1));
    // KeepMerging sits between the merge and the closing of the board, in the same place as in the
    // rag's sequence above.
    KeepMerging(phase.Step("KeepMerging2")).SkipSave();
    CloseBoard(phase.Step("CloseInventory2"), GardenShopRepair, 0);
    OpenTask(phase.Step("OpenTask2"), GardenShopRepair, 0).SkipSave();
    phase.Step("RepairGarden1").StartedBy(Done(GardenShopRepair)).PlayDialog("SquirrelTutorial02").SkipSave();

    // The squirrels, in two camera scenes.
    WalkTo(phase.Step("WalkToSuvi"), "Find Suvi", "NpcSquirrelSuvi", "TutorialCircle9").SkipSave();
    // Input is switched off here and on again in SuviCam, together with the camera. The pair must
    // stay together, or the player is left without input. DelaySummer and SummerCam form a second
    // such pair.
    Wait(UiInput(phase.Step("DelaySuvi"), false), 0.25f).SkipSave();
    // Arrive names the same circle as WalkToSuvi, TutorialCircle9, which ties the camera scene to
    // the end of that walk. Renaming one means renaming the other.
    UiInput(Wait(Activate(Arrive(phase.Step("SuviCam"), "TutorialCircle9"), "SuviCam", true), 1), true).SkipSave();
    phase.Step("TalkToSuvi").PlayDialog("SquirrelSuviTutorial01").SkipSave();
    Activate(phase.Step("EndSuviCam"), "SuviCam", false).SkipSave();
    Wait(UiInput(phase.Step("DelaySummer"), false), 1).SkipSave();
    // Suvi and the player are both put in their places in the step that turns the camera on, so
    // they stand ready for the dialog in FoundSuvi.
    UiInput(Wait(Activate(phase.Step("SummerCam"), "SummerCam", true), 1), true)
        .TakeAction(actions_->MoveObject(Tag("NpcSquirrelSuvi"), Pos("SuviDefaultAnchor")))
        .TakeAction(actions_->MovePlayer(Pos("FoxSummerAnchor")))
        .SkipSave();
    phase.Step("FoundSuvi").PlayDialog("SquirrelTutorial03").SkipSave();
    // Each camera is switched off by its own step after its dialog; SuviCam was released the same
    // way before this one came on.
    Activate(phase.Step("EndSummerCam"), "SummerCam", false);

    // The garden: a hand saw, from the tools forage point.
    Point(phase.Step("WorldProducerReminder3").TakeAction(actions_->ActivateTask(ClearGarden)),
          Pos("GeneralStoreForagePointTools"), nullptr, 2)
        .CompletedBy(Any({Grid(TileType::ToolKit, 0, 1), Grid(TileType::Tools, 0, 2), Done(ClearGarden)}))
        .SkipSave();
    // The saw is a level-2 tool, so four level-0 tools merged in pairs. The reminder before ends
    // at two, which make only one level-1 tool. The player may therefore still have to gather more
    // during the merge.
    OpenBoard(phase.Step("InventoryForMergeToHandSaw"), ClearGarden, 0)
        .SkippedBy(Grid(TileType::Tools, 2, 1))
        .SkipSave();
    MergeStep(phase.Step("MergeToHandSaw"), TileType::Tools, 2, 1, ClearGarden).SkippedBy(Grid(TileType::Tools, 2, 1));
    KeepMerging(phase.Step("KeepMerging3")).SkipSave();
    // Holds the tutorial at the garden until ClearGarden is done, the same condition that starts
    // the lesson on finding items.
    Point(FocusTask(phase.Step("FocusGarden"), ClearGarden), find_->TaskButtonPos(ClearGarden))
        .CompletedBy(Done(ClearGarden));

    // Finding items: the requirement's information screen and its find button.
    Point(Hint(Highlight(Wait(phase.Step("TeachHowToFindForagePoints"), 0.5f), "Requirement1TutorialTag"),
               "You can find items by looking at the info screen for that item type.", Area::World, T::PositonHighest),
          Pos("Requirement1TutorialTag"), Tag("EntireTaskCard"))
        .StartedBy(Done(ClearGarden))
        .CompletedBy(Any({Active("MergeChainScreen"), triggers_->AnyTouch()}))
        .SkipSave();
    pressFind(phase.Step("PressFindButton"));
    // Offers the reward without insisting on it. Opening either profile view ends the hint, and so
    // does finishing ElderTree2, so a player who ignores it is not held up.
    Hint(phase.Step("LevelUp"), "You leveled up! Tap the experience bar above to collect your reward!", Area::World,
         T::PositonHighest)
        .StartedBy(Done(ElderTree1))
        .CompletedBy(Any({Done(ElderTree2), Active("PlayerXpView"), Active("MyProfileView")}));

    // The elder tree: roses from the bush beside it.
    forageHint(Point(phase.Step("WorldProducerRoseBush"), Pos("RoseBushNearElderTree")))
        .CompletedBy(Any({Grid(TileType::Rose, 0, 2), Done(ElderTree2)}));
    OpenBoard(phase.Step("Inventory2"), ElderTree2, 0).SkipSave();
    // Level 4 means sixteen level-0 roses when merged in pairs, against the two that end the rose
    // bush step.
    MergeStep(phase.Step("MergeFlowerBush"), TileType::Rose, 4, 1, ElderTree2);
    KeepMerging(phase.Step("KeepMerging4")).SkipSave();
    OpenTask(phase.Step("OpenTask3"), ElderTree2, 0).SkipSave();

    // The elder tree, Summer and the otter.
    phase.Step("RescueTree").StartedBy(triggers_->AreaComplete("Explore Town")).PlayDialog("ElderTreeIntro01");
    // The marker walked to here and the one in the Arrive step that follows must be the same
    // circle; the walk to Oki repeats this with TutorialCircle11.
    WalkTo(phase.Step("WalkToSummer"), "Speak with Summer", "NpcSquirrel", "TutorialCircle10").SkipSave();
    Arrive(phase.Step("ArriveAtSummer"), "TutorialCircle10").SkipSave();
    phase.Step("TalkToSummer2").PlayDialog("SquirrelTutorial04");
    WalkTo(phase.Step("WalkToOki"), "Speak with Oki", "NpcOtter", "TutorialCircle11").SkipSave();
    Arrive(phase.Step("ArriveAtOki"), "TutorialCircle11").SkipSave();
    phase.Step("SpeakWithOtter").PlayDialog("OtterOrders01").SkipSave();
    phase.Step("SpeakWithOtterComplete").StartedBy(triggers_->TaskActive("SpeakWithOtter"));

    // The trading post's orders.
    Point(phase.Step("TapTradingPost").GuideText("View Orders at Trading Post"), Pos("TradingPost"))
        .CompletedBy(Active("OrderSystemView"));
    // Follows a step that ends when OrderSystemView becomes active, so the overview screens come
    // up once the player has the orders open.
    Screen(phase.Step("TradingPostOverviewPart1"), "TutorialScreen_Trades_1_Adventures");
    Screen(phase.Step("TradingPostOverviewPart2"), "TutorialScreen_Trades_2_Adventures");
    // Waits for the orders view to close, then removes the guide text that TapTradingPost set.
    // Without this the old instruction would remain into the next steps.
    phase.Step("CloseTradingPost").StartedBy(Inactive("OrderSystemView")).ClearGuide();
    phase.Step("CleanGarden").PlayDialog("OtterOrders02").CompletedBy(Done(ElderTree2));

    // Finding the map piece, then the travel view's explore and visit buttons.
    Hint(phase.Step("TeachHowToFindForagePoints2"),
         "Don't forget you can find the items you need by tapping into the info panel.", Area::World, T::PositonHighest)
        .CompletedBy(Any({Active("MergeChainScreen"), Maps(1)}))
        .SkipSave();
    pressFind(phase.Step("PressFindButton2"));
    // Waits for one map piece, which the explore step below then uses up: the count goes from
    // Maps(1) here to Maps(0) there, and only after that is the visit button pointed out.
    phase.Step("OtterOrders2").CompletedBy(Maps(1));
    phase.Step("TapTravelPoint2").StartedBy(Done(ElderTree2)).CompletedBy(Active("TravelView"));
    Hint(Point(phase.Step("TapExploreButton2"), Pos("ExploreButton1")),
         "Use your map piece to reveal this island. Tap the Explore button.", Area::UI, T::PositonLowest)
        .CompletedBy(Maps(0));
    Hint(Point(phase.Step("TapVisitButton2"), Pos("VisitButton1")),
         "Well done! The island has been revealed. Tap Visit to Shrine Island!", Area::UI, T::PositonLowest)
        .CompletedBy(InWorld("Island01"));

    // Shrine Island: a knife merged over the slime, then the shrine.
    phase.Step("ShrineIslandArrival").StartedBy(InWorld("Island01")).ClearGuide().PlayDialog("ShrineIsland");
    phase.Step("WorldProducerReminderOnShrineIsland");
    OpenBoard(phase.Step("Inventory3"), ShrinePath, 0).SkipSave();
    Hint(MergeStep(phase.Step("MergeSlimedKnife"), TileType::Tools, 3, 1, ShrinePath),
         "Don't forget to merge slimed items to clear space.", Area::MergeArea, T::PositonLowest);
    KeepMerging(phase.Step("KeepMerging5")).SkipSave();
    phase.Step("ClearGuide").ClearGuide();
    OpenTask(phase.Step("OpenTask4"), ShrinePath, 0).SkipSave();
    phase.Step("ShrineExplain")
        .StartedBy(All({Active("NpcElderSeed"), Done(ClearShrine)}))
        .PlayDialog("ShrineIslandElder");
    // Ends when the board is open with a level-0 shrine tile on it, which is exactly the condition
    // that starts MergeTo2Heart.
    Point(phase.Step("TapShrineButton"), Pos("FirstShrineForReal"))
        .StartedBy(Done(ClearShrine))
        .CompletedBy(All({Active("MergeArea"), Grid(TileType::ShrineTile, 0, 1)}));
    // Done(ShrineTask) is the second way out: once the task is complete the step ends, even if no
    // level-5 tile is on the board.
    Merge(phase.Step("MergeTo2Heart"), TileType::ShrineTile, 5, 0)
        .StartedBy(All({Active("MergeArea"), Grid(TileType::ShrineTile, 0, 1)}))
        .CompletedBy(Any({Grid(TileType::ShrineTile, 5, 1), Done(ShrineTask)}));

    // Home: the news, the fog of the third zone and the task list.
    phase.Step("EnableNews").StartedBy(InWorld("GameHub")).TakeAction(actions_->SetNewsAvailable(true));
    phase.Step("RepairGarden3");
    Hint(FocusTask(phase.Step("FocusTaskReminderPart2"), UnlockZone3),
         "Lets use this magic to remove more of this evil fog!", Area::World, T::PositonLowest)
        .CompletedBy(Done(UnlockZone3));
    // Ends on the task list being active, so the two teaching screens after it come up with the
    // list already open.
    Point(Hint(Highlight(phase.Step("OpenTaskList"), "TaskList"), "Let's go take a look at all your tasks!",
               Area::World, T::PositonLow),
          Pos("TaskList"))
        .CompletedBy(Active("TaskListView"))
        .SkipSave();
    Screen(phase.Step("TeachTaskList"), "TutorialScreen_Task_List_1_Adventures");
    Screen(phase.Step("TeachTaskList2"), "TutorialScreen_Task_List_2_Adventures");
    phase.Step("TeachTaskList3").SkipSave();
    KeepMerging(phase.Step("KeepMerging6")).SkipSave();
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
