#pragma once
// The camera a step's snap asks to move: the world camera's MoveTo (position, seconds, what to
// run when it is there, the reason). It is the inert camera control's to serve, so a snap leaves
// the camera where it is; until the camera rig binds it, a snap does nothing either.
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
