#pragma once
// Keeps a UI object over a point of the world: every frame, after the world has moved, its
// anchored position is set so that its pivot stands where the main camera shows the target
// object's world position (plus an offset in world units). A button floating over a building
// stays on it while the camera moves. Without a target, or without a main camera, it stays put.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Camera;
class Scene;

class WorldAnchor : public Component {
public:
    Ref<GameObject> target;  // none: the nearest ancestor that is not drawn on a canvas
    Vec2 offset;             // world units

    void LateUpdate() override;
    // Moves the object now.
    void Follow();
    // The world object it follows.
    GameObject* Target() const;

private:
    // The main camera (Camera::Main), found again only when the one found last is no longer a
    // tagged main camera that is on, or the loaded scenes changed: the search walks every object.
    Camera* MainCamera();

    Ref<Camera> camera_;
    std::vector<const Scene*> cameraScenes_;  // the loaded scenes when camera_ was found
};

}  // namespace Engine
