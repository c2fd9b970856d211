#pragma once
// A world object shown only while something holds: its one kind, ItemActivationRequirement,
// shows its object while the player holds an item (on the board, or waiting in the main board's
// reward queue).
#include "platform/engine/Component.h"

namespace Pebblefen::Tasks {

class ActivationRequirement : public Engine::Component {
public:
    virtual bool RequirementMet() const = 0;
};

}  // namespace Pebblefen::Tasks
