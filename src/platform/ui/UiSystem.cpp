/*
 * Ties the runtime's frame to layout, pointer routing and hit testing. A hook set in the
 * constructor runs RouteInput in the input phase, which passes each queued event to the touches,
 * the event system and the devices in turn. Layout rebuilds the canvas frame and the world's
 * sprite list, while LayoutCanvases rebuilds the first and marks the second stale for World to
 * make on demand. Raycast, IsPointerOverUi and ScreenRectOf lay out before they answer, so they
 * reflect the objects as they are at the call.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace Engine {

UiSystem::UiSystem(Runtime& runtime, SpriteLibrary& sprites, SortingLayers layers)
    : runtime_(runtime), sprites_(sprites), layers_(std::move(layers)) {
    inputHook_ = runtime_.AddFrameHook(
        FramePhase::Input, [this] { RouteInput(); }, kInputOrder);
}

// A size without a positive width and height is ignored, and the previous one stays in force.
void UiSystem::SetScreenSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) screenSize_ = size;
}

Rect UiSystem::SafeArea() const {
    // The top inset is served first and the bottom gets what is left, so the height cannot go
    // negative: on a screen 960 high, insets of 700 and 400 become 700 and 260, leaving 0.
    const float top = std::clamp(safeTop_, 0.0f, screenSize_.y);
    const float bottom = std::clamp(safeBottom_, 0.0f, screenSize_.y - top);
    return {0, bottom, screenSize_.x, screenSize_.y - top - bottom};
}

void UiSystem::SetSafeInsets(float top, float bottom) {
    safeTop_ = std::max(0.0f, top);
    safeBottom_ = std::max(0.0f, bottom);
}

void UiSystem::Layout() {
    LayoutCanvases();
    // Relies on LayoutCanvases having just collected and sized cameras_; the world is then built
    // for the cameras in drawing_.
    Camera::Drawing(cameras_, drawing_);
    world_.Build(runtime_.Scenes(), drawing_, sprites_, layers_);
    worldStale_ = false;
}

void UiSystem::LayoutCanvases() {
    auto& scenes = runtime_.Scenes();
    // The cameras that are on map to the screen; one switched on later is sized by the next layout,
    // before it draws (walking the inactive objects too cost more than the rest of an idle frame).
    scenes.CollectObjectsOfType(cameras_, false);
    for (auto* c : cameras_) c->SetPixelSize(screenSize_);
    frame_.Build(scenes, screenSize_, layers_);
    worldStale_ = true;
}

const WorldSprites& UiSystem::World() {
    // Making the list runs the canvas pass again too, so element pointers taken from the frame
    // earlier are no longer valid.
    if (worldStale_) Layout();
    return world_;
}

Camera* UiSystem::MainCamera() const { return Camera::Main(runtime_.Scenes()); }

EventSystem* UiSystem::CurrentEventSystem() const {
    for (auto* es : runtime_.Scenes().FindObjectsOfType<EventSystem>(false))
        if (es->IsActiveAndEnabled()) return es;
    return nullptr;
}

void UiSystem::RouteInput() {
    devices_.BeginFrame();
    auto events = input_.Drain();
    if (events.empty()) return;
    for (auto& input : events) {
        const double now = runtime_.GetTime().unscaledTime;
        touches_.Begin(input, now);
        // Looked up anew for each event, because handling the previous one may have switched the
        // event system off or changed the scenes.
        EventSystem* es = CurrentEventSystem();
        if (!es) {
            // The flag is not reset, so the warning is logged once for the life of this object.
            if (!warnedNoEventSystem_)
                Log::Warning("[UiSystem] Pointer input but no active EventSystem in the loaded scenes");
            warnedNoEventSystem_ = true;
        } else {
            es->Process(input, [this](Vec2 p) { return Raycast(p); });
        }
        touches_.End(input, now);
        // Over the UI as the event left it (hit testing has just laid the frame out).
        const bool overGui = input.phase != PointerPhase::Up && frame_.Raycast(input.position) != nullptr;
        devices_.Apply(input, overGui);
    }
}

// The UI is asked first, so a UI hit wins over any world sprite under the same point. The caller
// must have laid out already.
GameObject* UiSystem::RaycastLaidOut(Vec2 p) const {
    if (auto* e = frame_.Raycast(p)) return e->object;
    if (auto* w = world_.Raycast(p)) return w->renderer->Owner();
    return nullptr;
}

GameObject* UiSystem::Raycast(Vec2 p) {
    Layout();
    return RaycastLaidOut(p);
}

bool UiSystem::IsPointerOverUi(Vec2 p) {
    Layout();
    return frame_.Raycast(p) != nullptr;
}

std::optional<Rect> UiSystem::ScreenRectOf(GameObject& object) {
    Layout();
    if (RootCanvasOf(object)) return Engine::ScreenRectOf(object);
    auto bounds = [this](SpriteRenderer& r) -> std::optional<Rect> {
        if (auto* drawn = world_.Find(r)) return drawn->Bounds();
        // Build leaves out sprites that are off the screen, so one missing from the list is placed
        // afresh through the main camera.
        if (auto* cam = MainCamera())
            if (auto placed = WorldSprites::Place(r, *cam, sprites_)) return placed->Bounds();
        return std::nullopt;
    };
    // The object's own renderer decides alone; the children are looked at when it has none.
    if (auto* r = object.GetComponent<SpriteRenderer>()) return bounds(*r);
    // A world object drawn by its parts: the box around the parts that are shown.
    std::optional<Rect> box;
    for (auto* r : object.GetComponentsInChildren<SpriteRenderer>(false)) {
        if (!r->IsActiveAndEnabled()) continue;
        auto b = bounds(*r);
        if (!b) continue;
        if (!box) {
            box = b;
            continue;
        }
        const float x0 = std::min(box->x, b->x), y0 = std::min(box->y, b->y);
        const float x1 = std::max(box->x + box->w, b->x + b->w), y1 = std::max(box->y + box->h, b->y + b->h);
        // Width and height come from the outer edges: spans 10 to 30 and 25 to 55 join into x = 10
        // and width 45.
        box = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return box;
}

std::optional<std::string> UiSystem::TextOf(const GameObject& object) {
    if (auto* t = object.GetComponent<Text>()) return t->text;
    if (auto* t = object.GetComponentInChildren<Text>(false)) return t->text;
    return std::nullopt;
}

}  // namespace Engine
