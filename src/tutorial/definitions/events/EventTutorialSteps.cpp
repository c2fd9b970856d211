/*
 * Builds the triggers and step parts that event introductions share, deriving every tag from an
 * event's name or taking it from the caller. The trigger helpers wrap a lookup by tag in an
 * activity check, and Idle asks the display manager. The step helpers add actions and conditions
 * to a step they are given and return it, so a caller can go on chaining. IntroduceUnlessOpen
 * builds on IntroduceButton, and AddClosingPictures on DismissScreen and ShowScreen.
 */
#include "tutorial/definitions/events/EventTutorialSteps.h"

#include "framework/ui/IViewDisplayManager.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialPhase.h"
#include "tutorial/engine/TutorialStep.h"

namespace Pebblefen::Tutorial::Definition {

namespace {
constexpr const char* kMergeArea = "MergeArea";
}

EventTutorialSteps::EventTutorialSteps(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                       std::shared_ptr<Actions> actions,
                                       std::shared_ptr<Framework::Ui::IViewDisplayManager> views)
    : triggers_(std::move(triggers)), find_(std::move(find)), actions_(std::move(actions)), views_(std::move(views)) {}

EventTutorialSteps::TriggerPtr EventTutorialSteps::Idle() const {
    // The predicate holds its own copy of the shared pointer instead of `this`, so it stays valid
    // even if the trigger outlives this object.
    return triggers_->Predicate([views = views_] { return !views || views->NothingDisplayed(); });
}

EventTutorialSteps::TriggerPtr EventTutorialSteps::Shown(const std::string& tag, bool mayBeMissing) const {
    return triggers_->IsObjectActive(find_->ObjectByTutorialTag(tag, mayBeMissing), true);
}

// The tolerant lookup is essential here: a picture that no longer exists has to count as gone, not
// raise the finder's error.
EventTutorialSteps::TriggerPtr EventTutorialSteps::Gone(const std::string& tag) const {
    return triggers_->IsObjectActive(find_->ObjectByTutorialTag(tag, true), false);
}

EventTutorialSteps::TriggerPtr EventTutorialSteps::ButtonShowing(const std::string& buttonTag) const {
    return triggers_->All({Idle(), Shown(kMergeArea, false), Shown(buttonTag)});
}

TutorialStep& EventTutorialSteps::IntroduceButton(TutorialStep& step, const std::string& buttonTag,
                                                  const std::string& firstScreen) const {
    return step
        .ShowPointer(TutorialPointerType::Screen, find_->PosByTutorialTag(buttonTag),
                     find_->ObjectByTutorialTag(kMergeArea), 0)
        .TakeAction(actions_->DisplayTaskCardObject(find_->ObjectByTutorialTag(buttonTag)))
        .TakeAction(actions_->Highlight(find_->ObjectByTutorialTag(buttonTag)))
        .TakeAction(actions_->ShowScreen(firstScreen, kScreenOrder));
}

// The open view appears in all three conditions. ButtonShowing needs an idle board, so an already
// open view needs its own way to start the step, and the same view then skips it. When the button
// started the step, the view opening completes it.
TutorialStep& EventTutorialSteps::IntroduceUnlessOpen(TutorialStep& step, const std::string& eventName) const {
    const std::string button = eventName + "Button", view = eventName + "View";
    return IntroduceButton(step, button, eventName + "TutorialScreen1")
        .StartedBy(triggers_->Any({Shown(view), ButtonShowing(button)}))
        .CompletedBy(Shown(view))
        .SkippedBy(Shown(view));
}

TutorialStep& EventTutorialSteps::DismissScreen(TutorialStep& step, const std::string& screen) const {
    return step.TakeAction(actions_->DeactivateScreen(find_->ObjectByTutorialTag(screen))).SkippedBy(Gone(screen));
}

TutorialStep& EventTutorialSteps::ShowScreen(TutorialStep& step, const std::string& screen, int sortingOrder) const {
    return step.TakeAction(actions_->ShowScreen(screen, sortingOrder));
}

void EventTutorialSteps::AddClosingPictures(TutorialPhase& phase, const std::string& eventName) const {
    const std::string screen3 = eventName + "TutorialScreen3";
    DismissScreen(phase.Step("DismissScreen1"), eventName + "TutorialScreen1");
    auto& pictures = phase.Step("TutorialScreen2");
    ShowScreen(pictures, eventName + "TutorialScreen2", kScreenOrder);
    // The third picture gets order 3 - 1 = 2, under the second at 3, so it is the last one left
    // and its closing ends the step.
    ShowScreen(pictures, screen3, kScreenOrder - 1).CompletedBy(Gone(screen3));
}

}  // namespace Pebblefen::Tutorial::Definition
