/*
 * Keeps an ordered list of cameras found by tag, to be stacked on the camera of its own object.
 * Start only announces itself with InitSignal; the list stays empty until InitStack or AddToStack
 * is called.
 */
#include "world/MainCamera.h"

#include <algorithm>
#include <stdexcept>

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(MainCamera, "MainCamera", .Field("CameraTagsToStack", &MainCamera::CameraTagsToStack));

void MainCamera::Construct(std::shared_ptr<Di::SignalBus> signalBus) { signals_ = std::move(signalBus); }

void MainCamera::Start() {
    if (signals_) signals_->Fire(InitSignal{});
}

// Never returns null: a missing object and an object without a camera both throw.
std::shared_ptr<Engine::Camera> MainCamera::FindTagged(std::string_view tag) const {
    auto* object = GetRuntime().Scenes().FindWithTag(tag, true);
    auto camera = object ? object->GetComponentShared<Engine::Camera>() : nullptr;
    if (!camera) throw std::runtime_error("No camera found with tag: " + std::string(tag));
    return camera;
}

void MainCamera::InitStack() {
    if (!(*Owner()).GetComponent<Engine::Camera>())
        throw std::runtime_error("No base camera data found on " + (*Owner()).Name());
    // Appends in list order without clearing, so a second call would enter the same cameras twice.
    for (const auto& tag : CameraTagsToStack) stack_.emplace_back(FindTagged(tag));
}

void MainCamera::AddToStack(std::size_t index, std::string_view cameraTag) {
    auto camera = FindTagged(cameraTag);
    // An index past the end is cut to the end: 5 in a stack of 2 inserts at 2. The lookup above
    // comes first, so an unknown tag leaves the stack unchanged.
    stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(std::min(index, stack_.size())),
                  Engine::Ref<Engine::Camera>(camera));
}

// Also drops entries whose camera is gone; that test comes first because the tag is read through
// the camera.
void MainCamera::RemoveFromStack(std::string_view cameraTag) {
    std::erase_if(stack_,
                  [&](const Engine::Ref<Engine::Camera>& c) { return !c.Get() || c.Get()->Owner()->tag == cameraTag; });
}

}  // namespace Pebblefen::World
