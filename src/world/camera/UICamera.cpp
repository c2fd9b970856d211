/*
 * Finds its camera anew on each call, the assigned one first, and keeps the size seen at Start as
 * the default zoom.
 */
#include "world/camera/UICamera.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"

namespace Pebblefen::World {

PF_COMPONENT(UICamera, "UICamera", .Field("camera", &UICamera::camera));

Engine::Camera* UICamera::Cam() const {
    if (auto* c = camera.Get()) return c;
    return Owner() ? Owner()->GetComponent<Engine::Camera>() : nullptr;
}

void UICamera::Start() {
    if (auto* c = Cam()) defaultOrthographicSize_ = c->orthographicSize;
}

float UICamera::CurrentZoom() const {
    auto* c = Cam();
    // Without a camera both zooms read the same.
    return c ? c->orthographicSize : defaultOrthographicSize_;
}

}  // namespace Pebblefen::World
