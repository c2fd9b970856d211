#include "platform/ui/Camera.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

namespace {
// The main camera among the cameras of the loaded scenes (in their order).
Camera* MainOf(const std::vector<Camera*>& cameras) {
    for (auto* c : cameras)
        if (c->IsActiveAndEnabled() && !c->overlay && c->Owner()->tag == "MainCamera") return c;
    // Until a tagged camera is on (a loading screen's own camera), the first camera that is.
    for (auto* c : cameras)
        if (c->IsActiveAndEnabled() && !c->overlay) return c;
    return nullptr;
}
}  // namespace

Camera* Camera::Main(const SceneManager& scenes) { return MainOf(scenes.FindObjectsOfType<Camera>(false)); }

std::vector<Camera*> Camera::Drawing(const SceneManager& scenes) {
    return Drawing(scenes.FindObjectsOfType<Camera>(false));
}

std::vector<Camera*> Camera::Drawing(const std::vector<Camera*>& cameras) {
    std::vector<Camera*> out;
    if (auto* main = MainOf(cameras)) out.push_back(main);
    std::vector<Camera*> overlays;
    for (auto* c : cameras)
        if (c->IsActiveAndEnabled() && c->overlay) overlays.push_back(c);
    std::stable_sort(overlays.begin(), overlays.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    out.insert(out.end(), overlays.begin(), overlays.end());
    return out;
}

Vec2 Camera::Position() const {
    auto* o = Owner();
    return o ? WorldTransform::Of(*o).Position() : Vec2{};
}

float Camera::PixelsPerUnit() const {
    float size = orthographicSize > 0.0001f ? orthographicSize : 0.0001f;
    return pixelSize_.y / (2 * size);
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    Vec2 c = Position();
    float k = PixelsPerUnit();
    return {(w.x - c.x) * k + pixelSize_.x * 0.5f, pixelSize_.y * 0.5f - (w.y - c.y) * k};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    Vec2 c = Position();
    float k = PixelsPerUnit();
    return {(s.x - pixelSize_.x * 0.5f) / k + c.x, (pixelSize_.y * 0.5f - s.y) / k + c.y};
}

PF_COMPONENT(Camera, "Camera",
             .Field("orthographicSize", &Camera::orthographicSize)
                 .Field("backgroundColor", &Camera::backgroundColor)
                 .Field("overlay", &Camera::overlay)
                 .Field("depth", &Camera::depth));

}  // namespace Engine
