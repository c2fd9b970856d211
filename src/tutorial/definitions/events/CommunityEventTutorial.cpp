/*
 * Builds a two-step introduction for the community event. Where the event is missing the phase is
 * still built, but its first step's start condition can't be met.
 */
#include "tutorial/definitions/events/CommunityEventTutorial.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/definitions/events/ICommunityEvent.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial::Definition {

PF_ACTIVE_TUTORIAL(kLiveGroup, CommunityEventTutorial);

CommunityEventTutorial::CommunityEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                               std::shared_ptr<Actions> actions,
                                               std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                               Di::Optional<ICommunityEvent> communityEvent)
    : steps_(std::move(triggers), std::move(find), std::move(actions), std::move(viewDisplayManager)),
      communityEvent_(communityEvent.Shared()) {}

TutorialPhase CommunityEventTutorial::Build() {
    const std::string screen1 = "TutorialScreen_CommunityEvent1", screen2 = "TutorialScreen_CommunityEvent2";
    // The lambda holds its own share of the event and so doesn't depend on this object. It answers
    // false with no event or an empty active instance.
    auto inInstance = steps_.Factory().Predicate(
        [event = communityEvent_] { return event && !event->ActiveEventInstance().empty(); });
    auto phase = TutorialBuilder::Phase("CommunityEvent");
    // All three have to hold at once: the board screen idle, the player in an instance, and
    // MergeArea not showing.
    steps_.IntroduceButton(phase.Step("CommunityEventActive"), "CommunityEvent", screen1)
        .StartedBy(steps_.Factory().All({steps_.Idle(), inInstance, steps_.Shown("MergeArea", false)}))
        .CompletedBy(steps_.Shown("CommunityEventView"));
    // A reference to the CommunityEventScreen1 step, which ShowScreen goes on filling instead of
    // opening another. That one step closes the first picture, shows the second and completes when
    // the second is gone.
    auto& next = steps_.DismissScreen(phase.Step("CommunityEventScreen1"), screen1);
    steps_.ShowScreen(next, screen2, EventTutorialSteps::kScreenOrder).CompletedBy(steps_.Gone(screen2));
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Definition
