#pragma once
// The camera of an area's celebration, as the area completion drives it: it is switched on to
// follow the area's last task while the victory banner shows, and off again before the rewards
// popup opens. The world, above the tasks, serves it.
namespace Engine {
class GameObject;
}

namespace Pebblefen::Tasks {

class ICelebrationCamera {
public:
    virtual ~ICelebrationCamera() = default;
    virtual void SetCelebrating(bool active) = 0;
    virtual void FollowCelebration(Engine::GameObject& target) = 0;
};

}  // namespace Pebblefen::Tasks
