/*
 * Finds a component's surroundings through its weak link to the owning object, from there to the
 * scene and the runtime, and runs the enable and disable hooks when its switch changes.
 */
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Engine {

Component::~Component() = default;

GameObject* Component::Owner() const {
    auto o = owner_.lock();
    return o ? o.get() : nullptr;
}

Transform& Component::GetTransform() const {
    auto* o = Owner();
    if (!o) throw std::logic_error("component has no object");
    return o->GetTransform();
}

Scene* Component::GetScene() const {
    auto* o = Owner();
    return o ? o->GetScene() : nullptr;
}

Runtime& Component::GetRuntime() const {
    auto* s = GetScene();
    if (!s) throw std::logic_error("component is not in a scene");
    return s->GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    auto* o = Owner();
    return enabled_ && !IsDestroyed() && o && o->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored even when the object is inactive or not live; no hook runs here then. It is set
    // before the hooks, so they read the new value.
    enabled_ = enabled;
    auto* o = Owner();
    if (!o || !o->IsLive() || !o->ActiveInHierarchy()) return;
    if (enabled)
        GameObject::AwakeAndEnable(*this);
    else
        GameObject::Disable(*this);
}

}  // namespace Engine
