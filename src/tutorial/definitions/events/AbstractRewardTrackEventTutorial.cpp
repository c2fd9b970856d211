/*
 * Builds a four-step introduction from the event's name alone: a subclass supplies the name, and
 * the tags and the dialog knot are that name with fixed endings. EventTutorialSteps fills the
 * picture steps; the dialog step is laid out here.
 */
#include "tutorial/definitions/events/AbstractRewardTrackEventTutorial.h"

#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"

namespace Pebblefen::Tutorial::Definition {

AbstractRewardTrackEventTutorial::AbstractRewardTrackEventTutorial(
    std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find, std::shared_ptr<Actions> actions,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager)
    : steps_(std::move(triggers), std::move(find), std::move(actions), std::move(viewDisplayManager)) {}

TutorialPhase AbstractRewardTrackEventTutorial::Build() {
    // Asked here and not in the constructor, where a virtual call could not reach the subclass.
    const std::string e = EventName();
    const std::string screen1 = e + "TutorialScreen1", screen2 = e + "TutorialScreen2";
    auto phase = TutorialBuilder::Phase(e);
    steps_.IntroduceUnlessOpen(phase.Step("EventActive"), e);
    steps_.DismissScreen(phase.Step("DismissScreen"), screen1);
    // SkipDialog is asked when the trigger is evaluated, not while building, so this object has to
    // outlive the phase.
    phase.Step("IntroDialog")
        .PlayDialog(e + "Tutorial", Data::RgbaColor{0, 0, 0, EventTutorialSteps::kDialogOverlayAlpha})
        .SkippedBy(steps_.Factory().Predicate([this] { return SkipDialog(); }));
    steps_.ShowScreen(phase.Step("TutorialScreen"), screen2, EventTutorialSteps::kScreenOrder)
        .CompletedBy(steps_.Gone(screen2));
    return phase.Done();
}

}  // namespace Pebblefen::Tutorial::Definition
