#pragma once
// What the fox reads of the remote settings: how it is moved ("MovementType": "Stick" or
// "TouchWalk") and when the on-screen stick is drawn ("ShowOnScreenStick": "Always",
// "WhenMoving" or "Hidden").
#include <string>

namespace Pebblefen::World {

class IAvatarSettings {
public:
    virtual ~IAvatarSettings() = default;
    virtual std::string MovementType() = 0;
    virtual std::string ShowOnScreenStick() = 0;
};

}  // namespace Pebblefen::World
