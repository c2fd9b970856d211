/*
 * Builds three short island phases from the step helpers of the shared base class. Each Build
 * creates a local phase, adds steps in playing order and returns the finished phase. The triggers
 * and actions come from the factories the base class holds.
 */
#include "tutorial/definitions/island/IslandFeatureTutorials.h"

namespace Pebblefen::Tutorial::Island {

TutorialPhase CraftingTutorial::Build() {
    using T = TextHintController;
    TutorialPhase phase = TutorialBuilder::Phase("Crafting");
    // Each of the first three steps waits for the hub after the third island's shrine.
    auto onHub = [this] { return All({Done("ShrineTask-Island03"), InWorld("GameHub")}); };
    // The two hints skip saving and end on a touch, so only the screens that follow save on
    // completion.
    Hint(phase.Step("CraftingIntroP1").StartedBy(onHub()), "You've just earned your first Recipe!", Area::World,
         T::PositonLow)
        .CompletedBy(triggers_->AnyTouch())
        .SkipSave();
    Hint(phase.Step("CraftingIntroP2").StartedBy(onHub()), "Sometimes you have to craft items to earn maps from Otter.",
         Area::World, T::PositonLow)
        .CompletedBy(triggers_->AnyTouch())
        .SkipSave();
    Screen(phase.Step("CraftingPart1").StartedBy(onHub()), "TutorialScreen_Crafting_1");
    Screen(phase.Step("CraftingPart2"), "TutorialScreen_Crafting_2");
    return phase.Done();
}

TutorialPhase ProducerUpgradeTutorial::Build() {
    using T = TextHintController;
    TutorialPhase phase = TutorialBuilder::Phase("ProducerUpgrade");
    // The nested helpers work from the inside out: the one-second wait is added first, then the
    // highlight, the hint and the pointer. Swapping the nesting would change the order of the
    // actions.
    Point(Hint(Highlight(Wait(phase.Step("OpenProducerUpgradeScreen"), 1), "Research"),
               "You just unlocked the ability to upgrade producers, lets go take a look!", Area::World, T::PositonLow),
          Pos("Research"))
        .StartedBy(Done("Hub-Zone04-01Unlock-001UnlockZone"))
        .CompletedBy(Active("ProducerUpgradeListView"))
        .SkipSave();
    Screen(phase.Step("ProducerUpgradePart1"), "TutorialScreen_Producer_Upgrades_1A");
    Screen(phase.Step("ProducerUpgradePart2"), "TutorialScreen_Producer_Upgrades_2");
    Screen(phase.Step("ProducerUpgradePart3"), "TutorialScreen_Producer_Upgrades_3");
    return phase.Done();
}

TutorialPhase ResearchNodeTutorial::Build() {
    TutorialPhase phase = TutorialBuilder::Phase("ResearchNode");
    // Popups are disallowed on the phase itself, not on one step, so the rule is not tied to the
    // two-second delay.
    phase.AllowPopups(false);
    Wait(phase.Step("Delay").StartedBy(All({InWorld("GameHub"), triggers_->ResearchNodeSpawned()})), 2);
    phase.Step("ResearchNode01");
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Island
