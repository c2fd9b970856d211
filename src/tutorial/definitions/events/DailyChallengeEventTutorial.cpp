/*
 * Builds the daily challenge's introduction in three steps, with its tags made from the event's
 * name, such as "DailyChallengeEventButton" and "DailyChallengeEventTutorialScreen1".
 */
#include "tutorial/definitions/events/DailyChallengeEventTutorial.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial::Definition {

PF_ACTIVE_TUTORIAL(kLiveGroup, DailyChallengeEventTutorial);

DailyChallengeEventTutorial::DailyChallengeEventTutorial(
    std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager)
    : steps_(std::move(triggers), std::move(find), std::move(actions), std::move(viewDisplayManager)) {}

TutorialPhase DailyChallengeEventTutorial::Build() {
    const std::string e = EventName();
    const std::string screen1 = e + "TutorialScreen1", screen2 = e + "TutorialScreen2";
    auto phase = TutorialBuilder::Phase(e);
    // The button's tag serves twice, as the pointer's target and in the start condition, so the
    // step doesn't point at a button that isn't showing yet.
    steps_.IntroduceButton(phase.Step("EventActive"), e + "Button", screen1)
        .StartedBy(steps_.ButtonShowing(e + "Button"))
        .CompletedBy(steps_.Shown(e + "View"));
    // Needs the same tag the first step showed its picture under. Closing it is a step apart from
    // showing the second picture, so the second still follows when the first is already gone.
    steps_.DismissScreen(phase.Step("DismissScreen"), screen1);
    steps_.ShowScreen(phase.Step("TutorialScreen"), screen2, EventTutorialSteps::kScreenOrder)
        .CompletedBy(steps_.Gone(screen2));
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Definition
