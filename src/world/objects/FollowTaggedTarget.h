#pragma once
// A camera that copies another: every frame it takes the position of the object tagged Tag and,
// when that object has a camera, its orthographic size. The target is looked up again after
// every scene load and forgotten at every unload.
//
//   - {type: FollowTaggedTarget, Tag: MainCamera}
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Pebblefen::World {

class FollowTaggedTarget final : public Engine::Component {
public:
    std::string Tag = "MainCamera";

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool HasTarget() const;
    // Looks the target up among the loaded scenes.
    void FindTarget();
    void ForgetTarget();
    // Copies the target's place and size now.
    void Follow();

private:
    Engine::Ref<Engine::GameObject> target_;
    Engine::Ref<Engine::Camera> targetCamera_;
    Engine::Ref<Engine::Camera> camera_;
    bool hasTarget_ = false;
    // The scene hooks live as long as the runtime; they check this flag through a weak owner.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Pebblefen::World
