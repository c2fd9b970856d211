/*
 * Builds the cosmetic progression event's introduction, with its tags made from the event's name:
 * the pointer goes to "CosmeticProgressionEventButton" and the first step completes when
 * "CosmeticProgressionEventView" shows.
 */
#include "tutorial/definitions/events/CosmeticProgressionEventTutorial.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial::Definition {

PF_ACTIVE_TUTORIAL(kLiveGroup, CosmeticProgressionEventTutorial);

CosmeticProgressionEventTutorial::CosmeticProgressionEventTutorial(
    std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager)
    : steps_(std::move(triggers), std::move(find), std::move(actions), std::move(viewDisplayManager)) {}

TutorialPhase CosmeticProgressionEventTutorial::Build() {
    const std::string e = EventName();
    const std::string screen1 = e + "TutorialScreen1";
    auto phase = TutorialBuilder::Phase(e);
    steps_.IntroduceButton(phase.Step("EventActive"), e + "Button", screen1)
        .StartedBy(steps_.ButtonShowing(e + "Button"))
        .CompletedBy(steps_.Shown(e + "View"));
    // Takes the whole phase and not a single step, since it adds the remaining steps itself. It is
    // given the event's name but not screen1, so the picture tags have to keep to the
    // name-plus-ending pattern used above.
    steps_.AddClosingPictures(phase, e);
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Definition
