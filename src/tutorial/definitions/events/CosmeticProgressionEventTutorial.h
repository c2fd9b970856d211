#pragma once
// The cosmetic progression event's introduction, once it shows on the idle board screen: the
// pointer, strip scroll, highlight and first picture until its view opens; the first picture
// closed; then the second and third pictures together (the second on top) until the third is
// closed. No dialog. Opening the view before the tutorial began does not start it.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial::Definition {

class CosmeticProgressionEventTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>>;
    CosmeticProgressionEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                                     std::shared_ptr<Actions> actions,
                                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

    std::string EventName() const { return "CosmeticProgressionEvent"; }

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
};

}  // namespace Pebblefen::Tutorial::Definition
