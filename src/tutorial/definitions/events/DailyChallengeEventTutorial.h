#pragma once
// The daily challenge's introduction, once its button shows on the idle board screen: the
// pointer, strip scroll, highlight and first picture until its view opens; the first picture
// closed; then the second picture until it is closed. No dialog.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial::Definition {

class DailyChallengeEventTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>>;
    DailyChallengeEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                std::shared_ptr<Actions> actions,
                                std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

    std::string EventName() const { return "DailyChallengeEvent"; }

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
};

}  // namespace Pebblefen::Tutorial::Definition
