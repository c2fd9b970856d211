/*
 * Places a UI object over a world object by taking the target's position through the main camera
 * to the screen, then into the parent's rectangle, and storing it as the anchored position.
 * LateUpdate does this through Follow, and MainCamera remembers its last tagged camera together
 * with the scenes it was found in.
 */
#include "platform/ui/WorldAnchor.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

PF_COMPONENT(WorldAnchor, "WorldAnchor", .Field("target", &WorldAnchor::target).Field("offset", &WorldAnchor::offset));

GameObject* WorldAnchor::Target() const {
    if (auto* t = target.Get()) return t;
    // The walk starts at the parent and takes the first ancestor without a root canvas, which
    // belongs to the world.
    for (GameObject* o = Owner() ? Owner()->Parent() : nullptr; o; o = o->Parent())
        if (!RootCanvasOf(*o)) return o;
    return nullptr;
}

void WorldAnchor::LateUpdate() { Follow(); }

Camera* WorldAnchor::MainCamera() {
    const SceneManager& scenes = GetRuntime().Scenes();
    std::size_t n = 0;
    bool sameScenes = true;
    scenes.ForEachLoadedScene([&](const Scene* scene) {
        sameScenes = sameScenes && n < cameraScenes_.size() && cameraScenes_[n] == scene;
        ++n;
    });
    // The loop notices new or replaced scenes; the count catches scenes that went away from the
    // end of the list.
    sameScenes = sameScenes && n == cameraScenes_.size();
    if (Camera* kept = camera_.Get(); kept && sameScenes && kept->IsActiveAndEnabled() && !kept->overlay &&
                                      kept->Owner() && kept->Owner()->tag == "MainCamera")
        return kept;
    Camera* found = Camera::Main(scenes);
    // Only a tagged camera is kept: until one is on, the first camera that is stands in.
    const bool tagged = found && found->Owner() && found->Owner()->tag == "MainCamera";
    // Without a tagged camera both the reference and the scene list are left empty, so the next
    // call searches again.
    camera_ = tagged ? found->SelfRef<Camera>() : Ref<Camera>();
    cameraScenes_.clear();
    if (tagged) scenes.ForEachLoadedScene([&](const Scene* scene) { cameraScenes_.push_back(scene); });
    return found;
}

void WorldAnchor::Follow() {
    GameObject* self = Owner();
    GameObject* world = Target();
    if (!self || !world || !self->Parent() || !GetScene()) return;
    Camera* camera = MainCamera();
    if (!camera) return;
    // Like the exits above, a parent without a placement leaves the object where it was.
    auto parent = PlacementOf(*self->Parent());
    if (!parent) return;
    const Vec2 screen = camera->WorldToScreen(WorldPositionOf(*world) + offset);
    const Vec2 local = parent->ToLocal(screen);
    Transform& t = self->GetTransform();
    const Rect& r = parent->rect;
    // The anchor point inside the parent's rectangle, from which the anchored position counts.
    const Vec2 anchor{r.x + (t.anchorMin.x + t.anchorMax.x) * 0.5f * r.w,
                      r.y + (t.anchorMin.y + t.anchorMax.y) * 0.5f * r.h};
    // With anchors 0 and 1 in a rectangle that starts at x = -100 and is 200 wide, the anchor is
    // at -100 + 0.5 * 200 = 0, so the local x is stored unchanged.
    t.anchoredPosition = local - anchor;
}

}  // namespace Engine
