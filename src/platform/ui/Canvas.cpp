/*
 * Works out whether a canvas is the root of its UI tree and registers the component with the
 * fields a scene can set.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EnumField.h"

namespace Engine {

bool Canvas::IsRootCanvas() const {
    auto* o = Owner();
    // Starts at the parent, so the canvas does not find itself, and climbs through every ancestor.
    // Without an owner the loop never runs and the result is true.
    for (auto* p = o ? o->Parent() : nullptr; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

PF_COMPONENT(Canvas, "Canvas",
             .Custom("renderMode",
                     [](Canvas& c, const Value& v, BuildContext&) {
                         c.renderMode =
                             ReadEnum<CanvasRenderMode>(v, "renderMode",
                                                        {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                                         {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
                     })
                 .Field("sortingLayerName", &Canvas::sortingLayerName)
                 .Field("sortingOrder", &Canvas::sortingOrder)
                 .Field("overrideSorting", &Canvas::overrideSorting));

}  // namespace Engine
