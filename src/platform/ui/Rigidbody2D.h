#pragma once
// A 2D physics body: while `simulated` is off its object takes part in no overlap and is moved
// by nothing but its own code (the avatar's body rests while the board is open).
#include "platform/engine/Component.h"

namespace Engine {

class Rigidbody2D : public Component {
public:
    bool simulated = true;
};

}  // namespace Engine
