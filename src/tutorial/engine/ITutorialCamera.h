#pragma once
// The camera a step's snap asks to move: the world camera's MoveTo (position, seconds, what to
// run when it is there, the reason). The island's inert camera control serves it (through
// tutorial/world), so a snap leaves the camera where it is.
#include <functional>
#include <string_view>

#include "data/DataTypes.h"

namespace Pebblefen::Tutorial {

class ITutorialCamera {
public:
    virtual ~ITutorialCamera() = default;
    virtual void MoveTo(Data::Float3 position, float seconds, std::function<void()> onComplete,
                        std::string_view reason) = 0;
};

}  // namespace Pebblefen::Tutorial
