/*
 * Converts between screen pixels, the world points of a camera canvas and the local units of a
 * canvas object. Everything starts from the object's root canvas, which decides whether a camera
 * takes part and how many pixels one canvas unit covers. Results that need a screen rectangle are
 * empty when there is none.
 */
#include "ui/CanvasSpace.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace Pebblefen::Ui {

Engine::Camera* CanvasSpace::GetCanvasCamera(const Engine::GameObject& object) {
    auto* root = Engine::RootCanvasOf(object);
    if (!root || root->renderMode == Engine::CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    // The camera is searched for by tag on each call, so nothing is cached across scene changes;
    // an object outside a scene gets none.
    auto* scene = object.GetScene();
    auto* tagged = scene ? scene->GetRuntime().Scenes().FindWithTag("CanvasCamera", true) : nullptr;
    return tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
}

std::optional<Engine::Vec2> CanvasSpace::GetScreenPoint(const Engine::GameObject& target) {
    auto rect = Engine::ScreenRectOf(target);
    if (!rect) return std::nullopt;
    return rect->Center();
}

Engine::Vec2 CanvasSpace::ScreenToWorldPointInRect(Engine::Vec2 screenPoint, const Engine::GameObject& space) {
    if (auto* camera = GetCanvasCamera(space)) return camera->ScreenToWorld(screenPoint);
    // Also reached on a camera canvas when no tagged camera is found.
    return screenPoint;
}

std::optional<Engine::Rect> CanvasSpace::GetRectInLocalSpace(const Engine::GameObject& target,
                                                             const Engine::GameObject& space) {
    const auto corners = Engine::ScreenRectOf(target);
    const auto frame = Engine::ScreenRectOf(space);
    const auto* canvas = Engine::RootCanvasOf(space);
    if (!corners || !frame || !canvas) return std::nullopt;
    const float scale = canvas->ScaleFactor();
    // A pivot y of 0 is the bottom edge while screen y grows downwards, hence 1 - pivot.y. A frame
    // at (100, 50) sized 200 by 100 with a centred pivot has its origin at (200, 100).
    const Engine::Vec2 pivot = space.GetTransform().pivot;
    // The pivot of `space` on screen (y down), from which its local units run (y up).
    const Engine::Vec2 origin{frame->x + frame->w * pivot.x, frame->y + frame->h * (1 - pivot.y)};
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
    const std::array<Engine::Vec2, 4> points = {Engine::Vec2{corners->x, corners->y},
                                                {corners->x + corners->w, corners->y},
                                                {corners->x, corners->y + corners->h},
                                                {corners->x + corners->w, corners->y + corners->h}};
    for (const auto& p : points) {
        // Subtracting y the other way round flips the axis, so the target's top edge becomes the
        // larger y. With that origin and a scale of 2, a target at (220, 60) sized 40 by 20
        // becomes x 10, y 10, width 20, height 10.
        const Engine::Vec2 local{(p.x - origin.x) / scale, (origin.y - p.y) / scale};
        minX = std::min(minX, local.x);
        minY = std::min(minY, local.y);
        maxX = std::max(maxX, local.x);
        maxY = std::max(maxY, local.y);
    }
    return Engine::Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Pebblefen::Ui
