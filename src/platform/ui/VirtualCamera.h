#pragma once
// A virtual camera: a lens (orthographic size) and a place the real camera may take. The camera
// brain on the real camera puts the real camera where its live virtual camera is, at its size:
// the one with the highest priority among those whose objects are active and that are enabled
// (the first listed among equals). A virtual camera with a `follow` target moves itself towards
// the target every frame the brain steps it, at once without damping, else closing the gap by
// 1 - e^(-dt / damping) of it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class VirtualCamera : public Component {
public:
    float orthographicSize = 5;
    int priority = 10;
    Ref<GameObject> follow;
    float damping = 0;  // seconds; 0 follows at once

    bool IsLive() const { return IsActiveAndEnabled(); }
    // Where the camera stands after the brain's last step (its object's world position).
    Vec2 FinalPosition() const;
    // Moves towards the follow target (the brain calls it once a frame).
    void Step(double deltaTime);
    // Puts the camera there at once.
    void ForcePosition(Vec2 world);
    void Follow(GameObject* target);
};

}  // namespace Engine
