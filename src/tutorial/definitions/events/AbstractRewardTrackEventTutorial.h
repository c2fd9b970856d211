#pragma once
// The introduction shared by the timed events whose tutorial differs only in the event's name E
// (the reward-track, reward-track tile and producer-tile events, and the season pass):
//
//   EventActive    board idle with "<E>Button" showing, or "<E>View" already open
//                  -> pointer, strip scroll, highlight, picture "<E>TutorialScreen1"
//                  until the view opens (skipped when it is open already)
//   DismissScreen  closes the first picture (skipped when it is gone)
//   IntroDialog    knot "<E>Tutorial" over black at 0.6 (skipped where SkipDialog says so)
//   TutorialScreen picture "<E>TutorialScreen2", until it is closed
//
// A player who opened the event's view before the tutorial began sees no pointer and no first
// picture: the dialog and the second picture follow at once.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial::Definition {

class AbstractRewardTrackEventTutorial : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>>;
    AbstractRewardTrackEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                     std::shared_ptr<Actions> actions,
                                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

    virtual std::string EventName() const = 0;
    virtual bool SkipDialog() const { return false; }

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
};

}  // namespace Pebblefen::Tutorial::Definition
