/*
 * Moves its own object towards the followed one and stores the result in that object's world
 * position, which FinalPosition reads back. Without an owner nothing moves.
 */
#include "platform/ui/VirtualCamera.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

Vec2 VirtualCamera::FinalPosition() const { return Owner() ? WorldPositionOf(*Owner()) : Vec2{}; }

void VirtualCamera::Step(double deltaTime) {
    auto* target = follow.Get();
    if (!target || !Owner()) return;
    const Vec2 at = WorldPositionOf(*Owner());
    const Vec2 goal = WorldPositionOf(*target);
    float t = 1;
    // The exponential makes the pace towards a still target independent of the frame rate: with
    // damping 0.5, one step of 0.5 s or two of 0.25 s both close about 63% of the gap.
    if (damping > 0) t = static_cast<float>(1 - std::exp(-deltaTime / damping));
    SetWorldPosition(*Owner(), at + (goal - at) * t);
}

void VirtualCamera::ForcePosition(Vec2 world) {
    if (Owner()) SetWorldPosition(*Owner(), world);
}

void VirtualCamera::Follow(GameObject* target) { follow = target ? target->SelfRef() : Ref<GameObject>(); }

PF_COMPONENT(VirtualCamera, "VirtualCamera",
             .Field("orthographicSize", &VirtualCamera::orthographicSize)
                 .Field("priority", &VirtualCamera::priority)
                 .Field("follow", &VirtualCamera::follow)
                 .Field("damping", &VirtualCamera::damping));

}  // namespace Engine
