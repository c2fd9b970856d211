#pragma once
// Something on the island the camera can be pointed at: a task marker, an interaction point, a
// walking character or a foraging spot. The focus signal carries one; the focus mode and the
// finder arrows read where it stands and what it is called.
#include <string>

#include "platform/engine/Math.h"

namespace Pebblefen::Tasks {

class IFocusTarget {
public:
    virtual ~IFocusTarget() = default;
    // Where the camera looks when the target is focused (world units).
    virtual Engine::Vec2 FocusPosition() const = 0;
    // The target's name: a task id, a point's name, a character's object name.
    virtual const std::string& Identifier() const = 0;
};

}  // namespace Pebblefen::Tasks
