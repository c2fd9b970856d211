/*
 * Tells the garden story through dialogs, camera scenes and pointers, and leaves the board work of
 * the garden tasks to the player. Where RepairGardenTutorial spells out opening, merging and
 * closing, the steps here mostly wait for a task to be done and then go on with the story. The
 * shrine merge is the one merge still asked for by level. Many step names, tasks and texts are the
 * same in both classes, so a change to a shared scene usually belongs in both.
 */
#include "tutorial/definitions/island/RepairGardenTutorial_V2.h"

#include "tutorial/definitions/island/GardenTasks.h"
#include "world/objects/InteractionPoint.h"

namespace Pebblefen::Tutorial::Island {

TutorialPhase RepairGardenTutorial_V2::Build() {
    using namespace GardenTasks;
    using T = TextHintController;
    TutorialPhase phase = TutorialBuilder::Phase("RepairGarden");

    // The garden shop and the squirrels.
    Point(phase.Step("WorldProducerReminder"), Pos("GeneralStoreForagePointCleaning"), nullptr, 10)
        .StartedBy(Done(StoreRepair2))
        .CompletedBy(Any({Grid(TileType::CleaningKit, 0, 1), Grid(TileType::Cleaning, 0, 2), Done(RescueLizard)}))
        .SkipSave();
    // Nothing before this step tells the player how to finish RescueLizard; the dialog simply
    // waits until it is done.
    phase.Step("RescueSquirrel").StartedBy(Done(RescueLizard)).PlayDialog("SquirrelTutorial01");
    // Has the same start condition as the step before, so it holds already when that dialog is
    // over. It must stay ahead of WalkToSuvi, so that Suvi is at the elder tree anchor before the
    // player is sent to find her.
    phase.Step("MoveSuvi")
        .StartedBy(Done(RescueLizard))
        .TakeAction(actions_->MoveObject(Tag("NpcSquirrelSuvi"), Pos("SuviElderTreeAnchor")))
        .SkipSave();
    phase.Step("RepairGarden1").StartedBy(Done(GardenShopRepair)).PlayDialog("SquirrelTutorial02").SkipSave();
    WalkTo(phase.Step("WalkToSuvi"), "Find Suvi", "NpcSquirrelSuvi", "TutorialCircle9").SkipSave();
    // Takes input away until SuviCam gives it back; neither step can be removed alone.
    Wait(UiInput(phase.Step("DelaySuvi"), false), 0.25f).SkipSave();
    UiInput(Wait(Activate(Arrive(phase.Step("SuviCam"), "TutorialCircle9"), "SuviCam", true), 1), true).SkipSave();
    phase.Step("TalkToSuvi").PlayDialog("SquirrelSuviTutorial01").SkipSave();
    Activate(phase.Step("EndSuviCam"), "SuviCam", false).SkipSave();
    Wait(UiInput(phase.Step("DelaySummer"), false), 1).SkipSave();
    // Brings Suvi back from the elder tree anchor, where MoveSuvi put her, to her default one, and
    // sets the player beside the scene's anchor before the dialog.
    UiInput(Wait(Activate(phase.Step("SummerCam"), "SummerCam", true), 1), true)
        .TakeAction(actions_->MoveObject(Tag("NpcSquirrelSuvi"), Pos("SuviDefaultAnchor")))
        .TakeAction(actions_->MovePlayer(Pos("FoxSummerAnchor")))
        .SkipSave();
    phase.Step("FoundSuvi").PlayDialog("SquirrelTutorial03").SkipSave();
    // Activates ClearGarden as the scene closes, because the next step starts only when that task
    // is done. RepairGardenTutorial does this in a forage reminder that has no counterpart here.
    Activate(phase.Step("EndSummerCam").TakeAction(actions_->ActivateTask(ClearGarden)), "SummerCam", false);

    // Finding items: the requirement's information screen and its find button.
    Point(Hint(Highlight(Wait(phase.Step("TeachHowToFindForagePoints"), 0.5f), "Requirement1TutorialTag"),
               "You can find items by looking at the info screen for that item type.", Area::World, T::PositonHighest),
          Pos("Requirement1TutorialTag"), Tag("EntireTaskCard"))
        .StartedBy(Done(ClearGarden))
        .CompletedBy(Any({Active("MergeChainScreen"), triggers_->AnyTouch()}))
        .SkipSave();
    // Any touch ends this step, and so does a closed information screen, so it does not hang when
    // the player dismissed the lesson without opening that screen.
    Point(Hint(Highlight(phase.Step("PressFindButton"), "FindButton"),
               "Tap this to have the footprints lead you to the nearest producer of that type", Area::UI,
               T::PositonLowest),
          Pos("FindButton"), Tag("MergeChainScreen"))
        .CompletedBy(Any({Inactive("MergeChainScreen"), triggers_->AnyTouch()}))
        .SkipSave();
    Hint(phase.Step("LevelUp"), "You leveled up! Tap the experience bar above to collect your reward!", Area::World,
         T::PositonHighest)
        .StartedBy(Done(ElderTree1))
        .CompletedBy(Any({Done(ElderTree2), Active("PlayerXpView"), Active("MyProfileView")}));
    // Two level-0 roses are enough to end the pointer. Done(ElderTree2) covers a player who has
    // already used the roses up and finished the task.
    Point(phase.Step("WorldProducerRoseBush"), Pos("RoseBushNearElderTree"), nullptr, 10)
        .CompletedBy(Any({Grid(TileType::Rose, 0, 2), Done(ElderTree2)}));

    // The elder tree, Summer and the otter.
    phase.Step("RescueTree").StartedBy(triggers_->AreaComplete("Explore Town")).PlayDialog("ElderTreeIntro01");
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
    Screen(phase.Step("TradingPostOverviewPart1"), "TutorialScreen_Trades_1_Adventures");
    Screen(phase.Step("TradingPostOverviewPart2"), "TutorialScreen_Trades_2_Adventures");
    // Clears the text set by TapTradingPost, but only after the player has left the orders view.
    phase.Step("CloseTradingPost").StartedBy(Inactive("OrderSystemView")).ClearGuide();
    phase.Step("CleanGarden").PlayDialog("OtterOrders02").CompletedBy(Done(ElderTree2));

    // Shrine Island.
    phase.Step("TapTravelPoint2")
        .StartedBy(Maps(1))
        .GuideText("Travel to Shrine Island")
        .TakeAction(actions_->FocusModeActivate(find_->FocusByTutorialTag<World::InteractionPoint>("TravelPoint")))
        .CompletedBy(Active("TravelView"));
    // Starts on being in the world Island01, however the player got there, and removes the guide
    // text about travelling that the step before put up.
    phase.Step("ShrineIslandArrival").StartedBy(InWorld("Island01")).ClearGuide().PlayDialog("ShrineIsland");
    // Needs both the elder seed to be active and ClearShrine to be done, so the dialog cannot
    // begin before its speaker is there.
    phase.Step("ShrineExplain")
        .StartedBy(All({Active("NpcElderSeed"), Done(ClearShrine)}))
        .PlayDialog("ShrineIslandElder");
    Point(phase.Step("TapShrineButton"), Pos("FirstShrineForReal"))
        .StartedBy(Done(ClearShrine))
        .CompletedBy(All({Active("MergeArea"), Grid(TileType::ShrineTile, 0, 1)}));
    // Starts on the condition that ended TapShrineButton. Merged in pairs, level 5 takes 32
    // level-0 tiles, a long stretch of play, so finishing ShrineTask also ends it.
    Merge(phase.Step("MergeTo2Heart"), TileType::ShrineTile, 5, 5)
        .StartedBy(All({Active("MergeArea"), Grid(TileType::ShrineTile, 0, 1)}))
        .CompletedBy(Any({Grid(TileType::ShrineTile, 5, 1), Done(ShrineTask)}));

    // Home: the news, the fog of the third zone and the task list.
    phase.Step("EnableNews").StartedBy(InWorld("GameHub")).TakeAction(actions_->SetNewsAvailable(true));
    Hint(FocusTask(phase.Step("FocusTaskReminderPart2"), UnlockZone3),
         "Lets use this magic to remove more of this evil fog!", Area::World, T::PositonLowest)
        .CompletedBy(Done(UnlockZone3));
    // Waits for the fog task, which also ended the step before, then adds a wait of 2 before the
    // hint. It ends with the list open, as the two screens after it explain that list.
    Point(Hint(Highlight(Wait(phase.Step("OpenTaskList"), 2), "TaskList"), "Let's go take a look at all your tasks!",
               Area::World, T::PositonLow),
          Pos("TaskList"))
        .StartedBy(Done(UnlockZone3))
        .CompletedBy(Active("TaskListView"))
        .SkipSave();
    Screen(phase.Step("TeachTaskList"), "TutorialScreen_Task_List_1_Adventures");
    Screen(phase.Step("TeachTaskList2"), "TutorialScreen_Task_List_2_Adventures");
    phase.Step("TeachTaskList3").SkipSave();
    KeepMerging(phase.Step("KeepMerging6")).SkipSave();
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
