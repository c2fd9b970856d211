#pragma once
// The end-of-content event's introduction, once its button (tagged "EndgameEvent") shows on the
// idle board screen: the pointer, strip scroll, highlight and intro picture until its view
// opens; the picture closed; the dialog once the end-of-content view is closed; then the last
// picture. The last step waits on the tag "TutorialScreen_RewardTrackEvent2", which the last
// picture's template carries, so it lasts until that picture is closed. The button may be missing
// from the scene (the event is not running, or not in the game): the tutorial then waits instead
// of failing, which would end every tutorial of the run.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial::Definition {

class EndgameEventTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>>;
    EndgameEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                         std::shared_ptr<Actions> actions,
                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
};

}  // namespace Pebblefen::Tutorial::Definition
