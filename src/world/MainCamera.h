#pragma once
// The base camera of the island: it draws the world, and the cameras named by their tags in
// CameraTagsToStack are drawn over it, in that order. The stack is built once the island has
// loaded (InitStack); InitSignal announces that the base camera has started.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Camera;
}

namespace Pebblefen::World {

class MainCamera : public Engine::Component {
public:
    struct InitSignal {};

    std::vector<std::string> CameraTagsToStack;

    void Construct(std::shared_ptr<Di::SignalBus> signalBus);
    void Start() override;

    // Appends the camera of each tagged object to the stack; throws "No camera found with tag: "
    // and the tag when an object is missing, and when this object has no camera of its own.
    void InitStack();
    void AddToStack(std::size_t index, std::string_view cameraTag);
    void RemoveFromStack(std::string_view cameraTag);
    const std::vector<Engine::Ref<Engine::Camera>>& Stack() const { return stack_; }

private:
    std::shared_ptr<Engine::Camera> FindTagged(std::string_view tag) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::vector<Engine::Ref<Engine::Camera>> stack_;
};

}  // namespace Pebblefen::World
