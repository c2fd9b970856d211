#include "platform/ui/Camera.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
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

// The same walk as MainOf over the cameras of the loaded scenes' active objects, without
// collecting them (every world anchor asks for it every frame).
Camera* Camera::Main(const SceneManager& scenes) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    scenes.ForEachLoadedScene([&](const Scene* scene) {
        for (auto& root : scene->Roots()) {
            if (tagged) return;
            root->Visit(
                [&](const GameObject& o) {
                    o.ForEachComponent<Camera>([&](Camera* c) {
                        if (tagged || !c->IsActiveAndEnabled() || c->overlay) return;
                        if (!first) first = c;
                        if (o.tag == "MainCamera") tagged = c;
                    });
                    return tagged == nullptr;
                },
                false);
        }
    });
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::Drawing(const SceneManager& scenes) {
    return Drawing(scenes.FindObjectsOfType<Camera>(false));
}

std::vector<Camera*> Camera::Drawing(const std::vector<Camera*>& cameras) {
    std::vector<Camera*> out;
    Drawing(cameras, out);
    return out;
}

void Camera::Drawing(const std::vector<Camera*>& cameras, std::vector<Camera*>& out) {
    out.clear();
    if (auto* main = MainOf(cameras)) out.push_back(main);
    const std::size_t firstOverlay = out.size();
    // The overlays by depth, in their order where the depth is the same (an insertion sort of
    // the few there are: no buffer).
    for (auto* c : cameras) {
        if (!c->IsActiveAndEnabled() || !c->overlay) continue;
        out.push_back(c);
        for (std::size_t i = out.size() - 1; i > firstOverlay && out[i - 1]->depth > c->depth; --i)
            std::swap(out[i - 1], out[i]);
    }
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
