#pragma once
// What the community event tutorial reads of the co-op community event: the instance the player
// takes part in (the community event binds it; without it the tutorial never starts).
#include <string>

namespace Pebblefen::Tutorial::Definition {

class ICommunityEvent {
public:
    virtual ~ICommunityEvent() = default;
    // The id of the instance the player is in; empty when there is none.
    virtual std::string ActiveEventInstance() const = 0;
};

}  // namespace Pebblefen::Tutorial::Definition
