/*
 * Builds the end-of-content event's introduction in four steps. Its tags are written out one by
 * one, as they don't follow the name-plus-ending pattern of the other events: the button's tag is
 * plain "EndgameEvent".
 */
#include "tutorial/definitions/events/EndgameEventTutorial.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial::Definition {

PF_ACTIVE_TUTORIAL(kLiveGroup, EndgameEventTutorial);

EndgameEventTutorial::EndgameEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                           std::shared_ptr<Actions> actions,
                                           std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager)
    : steps_(std::move(triggers), std::move(find), std::move(actions), std::move(viewDisplayManager)) {}

TutorialPhase EndgameEventTutorial::Build() {
    const std::string intro = "TutorialScreen_EndgameEventIntro";
    auto phase = TutorialBuilder::Phase("EndgameEventTutorial");
    steps_.IntroduceButton(phase.Step("EndgameCursor"), "EndgameEvent", intro)
        .StartedBy(steps_.ButtonShowing("EndgameEvent"))
        .CompletedBy(steps_.Shown("EndgameEventView"));
    // The same tag as in the step before, or the intro picture would stay up behind the dialog.
    steps_.DismissScreen(phase.Step("EndgameEventDismissScreen"), intro);
    // Waits for the end-of-content view to be gone, so the dialog doesn't play over it. No skip
    // condition is set here.
    phase.Step("EndgameEventIntroDialog")
        .StartedBy(steps_.Gone("ContentEndView"))
        .PlayDialog("EndgameEventTutorial", Data::RgbaColor{0, 0, 0, EventTutorialSteps::kDialogOverlayAlpha});
    // The picture is shown by one name and waited for by another, the tag in its template; a
    // change to that tag has to be made here too.
    steps_
        .ShowScreen(phase.Step("EndgameEventTutorialScreen"), "TutorialScreen_EndgameEvent",
                    EventTutorialSteps::kScreenOrder)
        .CompletedBy(steps_.Gone("TutorialScreen_RewardTrackEvent2"));
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Definition
