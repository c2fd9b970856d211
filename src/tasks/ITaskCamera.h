#pragma once
// The island's camera as a task marker moves it to its task: where it looks now, a jump there
// (at load) or a glide there over some seconds (a task coming up, its window opening), each
// for a reason that is logged; a task trigger also zooms it onto what it changes. The world, above the tasks, serves it with its camera rig.
#include <string_view>

#include "platform/engine/Math.h"

namespace Pebblefen::Tasks {

class ITaskCamera {
public:
    virtual ~ITaskCamera() = default;
    virtual Engine::Vec2 CurrentPos() = 0;
    virtual void ForcePosition(Engine::Vec2 position) = 0;
    virtual void MoveTo(Engine::Vec2 position, float seconds, std::string_view reason) = 0;
    virtual void ZoomTo(float zoomLevel) = 0;
};

}  // namespace Pebblefen::Tasks
