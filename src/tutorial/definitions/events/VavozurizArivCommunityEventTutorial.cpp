/*
 * Builds a three-step phase from the shared step parts, with its own start condition and picture
 * names. Each picture is shown by one step and found again by the same name when it is closed.
 */
#include "tutorial/definitions/events/VavozurizArivCommunityEventTutorial.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial::Definition {

PF_ACTIVE_TUTORIAL(kLiveGroup, VavozurizArivCommunityEventTutorial);

VavozurizArivCommunityEventTutorial::VavozurizArivCommunityEventTutorial(
    std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager)
    : steps_(std::move(triggers), std::move(find), std::move(actions), std::move(viewDisplayManager)) {}

// IntroduceButton is used directly because the pictures are not named after the event, as
// IntroduceUnlessOpen would expect. The first step therefore has no skip condition: it starts only
// from the button on the idle board.
TutorialPhase VavozurizArivCommunityEventTutorial::Build() {
    const std::string e = "VavozurizArivCommunityEvent";
    const std::string screen1 = "TutorialScreen_VavozurizAriv1", screen2 = "TutorialScreen_VavozurizAriv2";
    auto phase = TutorialBuilder::Phase(e);
    // The button is asked before the board: without the event there is nothing to look for.
    steps_.IntroduceButton(phase.Step(e + "Active"), e + "Button", screen1)
        .StartedBy(steps_.Factory().All({steps_.Idle(), steps_.Shown(e + "Button"), steps_.Shown("MergeArea", false)}))
        .CompletedBy(steps_.Shown(e + "View"));
    steps_.DismissScreen(phase.Step("DismissScreen"), screen1);
    // ShowScreen returns the step, so the completion chained here belongs to the step that shows
    // the second picture.
    steps_.ShowScreen(phase.Step(e + "Screen1"), screen2, EventTutorialSteps::kScreenOrder)
        .CompletedBy(steps_.Gone(screen2));
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Definition
