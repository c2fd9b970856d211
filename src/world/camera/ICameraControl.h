#pragma once
// Moving the island's camera somewhere over some seconds, for a reason that is logged.
#include <functional>
#include <string_view>

#include "platform/engine/Math.h"

namespace Pebblefen::World {

class ICameraControl {
public:
    virtual ~ICameraControl() = default;
    virtual void MoveTo(Engine::Vec2 pos, float time, std::function<void()> OnComplete, std::string_view reason) = 0;
};

}  // namespace Pebblefen::World
