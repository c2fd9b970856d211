#pragma once
// What the co-operative event's tutorial reads of the event: the instance the player is in, empty
// while there is none (so the tutorial starts only during a run the player takes part in).
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/ICommunityEvent.h"

namespace Pebblefen::Community {

class CommunityEvent;

class CommunityEventTutorialSource final : public Tutorial::Definition::ICommunityEvent {
public:
    using Interfaces = Di::Interfaces<Tutorial::Definition::ICommunityEvent>;
    using Deps = Di::Deps<CommunityEvent>;

    explicit CommunityEventTutorialSource(std::shared_ptr<CommunityEvent> event);
    std::string ActiveEventInstance() const override;

private:
    std::shared_ptr<CommunityEvent> event_;
};

}  // namespace Pebblefen::Community
