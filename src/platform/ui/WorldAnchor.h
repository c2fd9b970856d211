#pragma once
// Keeps a UI object over a point of the world: every frame, after the world has moved, its
// anchored position is set so that its pivot stands where the main camera shows the target
// object's world position (plus an offset in world units). A button floating over a building
// stays on it while the camera moves. Without a target, or without a main camera, it stays put.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class WorldAnchor : public Component {
public:
    Ref<GameObject> target;  // none: the nearest ancestor that is not drawn on a canvas
    Vec2 offset;             // world units

    void LateUpdate() override;
    // Moves the object now.
    void Follow();
    // The world object it follows.
    GameObject* Target() const;
};

}  // namespace Engine
