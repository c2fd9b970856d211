#pragma once
// The co-op community event's introduction, once the player is in an instance of it and the
// board screen is idle: the pointer, strip scroll, highlight and first picture at its button
// (tagged "CommunityEvent") until its view opens; then the first picture closed and the second
// shown in one step, so the second shows only when the first was still up.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial::Definition {

class ICommunityEvent;

class CommunityEventTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>,
                          Di::Optional<ICommunityEvent>>;
    CommunityEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                           std::shared_ptr<Actions> actions,
                           std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                           Di::Optional<ICommunityEvent> communityEvent);

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
    std::shared_ptr<ICommunityEvent> communityEvent_;  // none while the event is not in the game
};

}  // namespace Pebblefen::Tutorial::Definition
