#pragma once
// The duel's introduction, as the cosmetic event's (two closing pictures after the first),
// except that opening the duel's match view instead of its event view also ends the first step.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial::Definition {

class VizadidUrevaEventTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>>;
    VizadidUrevaEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                              std::shared_ptr<Actions> actions,
                              std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

    std::string EventName() const { return "VizadidUrevaEvent"; }

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
};

}  // namespace Pebblefen::Tutorial::Definition
