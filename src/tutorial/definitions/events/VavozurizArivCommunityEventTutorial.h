#pragma once
// The competitive community event's introduction, once its button shows on the idle board
// screen: the pointer, strip scroll, highlight and first picture until its view opens; the first
// picture closed; then the second picture until it is closed.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial::Definition {

class VavozurizArivCommunityEventTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>>;
    VavozurizArivCommunityEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                        std::shared_ptr<Actions> actions,
                                        std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
};

}  // namespace Pebblefen::Tutorial::Definition
