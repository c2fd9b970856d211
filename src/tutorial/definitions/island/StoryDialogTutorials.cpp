/*
 * Ties story dialogs to progress: when a given task is complete, a step plays a given knot. Each
 * Build makes a small phase of its own, and DialogAfter supplies the shared shape of start
 * condition plus dialog. The house explanation is the exception, as it starts from the place the
 * player is in and not from a task. Where a phase has two dialogs, their order in Build is the
 * order in which they are told.
 */
#include "tutorial/definitions/island/StoryDialogTutorials.h"

namespace Pebblefen::Tutorial::Island {

namespace {

// Shared by the deer's and the sprite's skip conditions, so both rescues drop out at the same
// point.
constexpr const char* kShrineIsland02 = "ShrineTask-Island02";

}  // namespace

// Step name, task id and knot are all strings, so a swapped pair compiles without complaint. The
// returned reference lets a caller add a skip condition to the same step.
TutorialStep& StoryDialogTutorial::DialogAfter(TutorialPhase& phase, const std::string& step, const std::string& taskId,
                                               const std::string& knot) const {
    return phase.Step(step).StartedBy(Done(taskId)).PlayDialog(knot);
}

TutorialPhase HouseExplainTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("HouseExplainTutorial");
    // Built by hand because DialogAfter can start a step only from a task.
    phase.Step("HouseDialog01")
        .StartedBy(InWorld("PlayerHome"))
        .SkippedBy(triggers_->HasPlacedDecoration())
        .PlayDialog("FoxHouseTutorialIntro");
    return phase.Done();
}

TutorialPhase HouseIntroTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("HouseIntroTutorial");
    // The step name and the knot differ here, so the argument order matters: the step is
    // HouseDialog01 and the knot played is OtterHouseTutorial.
    DialogAfter(phase, "HouseDialog01", "Hub-Zone03-03Hut-004HutConstruct03", "OtterHouseTutorial");
    phase.Step("HouseDialog02").SkipSave();
    return phase.Done();
}

TutorialPhase RepairBakeryTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("RepairBakery");
    DialogAfter(phase, "BearTutorial01", "Hub-Zone07-02BuildBakery-003RescueBear", "BearTutorial01");
    DialogAfter(phase, "BearTutorial02", "Hub-Zone07-02BuildBakery-007BakeryConstruct03", "BearTutorial02");
    return phase.Done();
}

TutorialPhase RepairBlacksmithTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("RepairBlacksmith");
    // The task id names a squirrel while the step and knot name a lizard. These are lookup
    // strings, so keep each as spelled.
    DialogAfter(phase, "LizardTutorial01", "Hub-Zone04-02BuildSmith-002RescueSquirrel", "LizardTutorial01");
    DialogAfter(phase, "LizardTutorial02", "Hub-Zone04-02BuildSmith-006BlacksmithConstruct03", "LizardTutorial02");
    return phase.Done();
}

TutorialPhase RepairSorcererTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("RepairSorcerer");
    DialogAfter(phase, "SorcererTutorial01", "Hub-Zone03-02BuildSpire-003RescueDog", "SorcererTutorial01");
    DialogAfter(phase, "SorcererTutorial02", "Hub-Zone03-02BuildSpire-006SpireConstruct03", "SorcererTutorial02");
    return phase.Done();
}

TutorialPhase RepairTailorTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("RepairTailor");
    DialogAfter(phase, "DeerTutorial01", "Hub-Zone12-02BuildTailor-001RescueDeer", "DeerTutorial01");
    DialogAfter(phase, "DeerTutorial02", "Hub-Zone12-02BuildTailor-005TailorConstruct03", "DeerTutorial02");
    return phase.Done();
}

TutorialPhase RescueDeerTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("RescueDeerTutorial");
    // Waits for a task from the same Hub-Zone03-02BuildSpire group as the sorcerer's dialogs,
    // numbered 002 against their 003 and 006.
    DialogAfter(phase, "DeerIntro01", "Hub-Zone03-02BuildSpire-002ClearDebris", "DeerIntro01")
        .SkippedBy(Done(kShrineIsland02));
    return phase.Done();
}

TutorialPhase SpriteRescueTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("RescueSprite");
    DialogAfter(phase, "ActivateSprite", "Island02-Zone01-01Shrine-008ClearShrine", "IslandSpriteStart")
        .SkippedBy(Done(kShrineIsland02));
    return phase.Done();
}

TutorialPhase UpgradeGeneralStoreTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("UpgradeGeneralStore");
    // Plays the badger's fourth knot; the first three belong to the general store's repair.
    DialogAfter(phase, "UpgradeGeneralStore", "Hub-Zone04-02BuildSmith-008UpgradeGeneralStore", "BadgerTutorial04");
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
