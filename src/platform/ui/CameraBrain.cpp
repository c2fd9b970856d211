/*
 * Advances the live virtual cameras each frame, then copies the chosen one's position and size to
 * the Camera on the same object.
 */
#include "platform/ui/CameraBrain.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/VirtualCamera.h"
#include "platform/ui/WorldTransform.h"

namespace Engine {

VirtualCamera* CameraBrain::Live() const {
    VirtualCamera* best = nullptr;
    for (const auto& ref : cameras) {
        auto* vc = ref.Get();
        // The strict comparison lets the earlier entry win a tie: of priorities 5, 10, 10 the
        // second is chosen.
        if (vc && vc->IsLive() && (!best || vc->priority > best->priority)) best = vc;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    const double dt = GetRuntime().GetTime().deltaTime;
    // Steps the outranked ones too, so they are up to date when they take over.
    for (const auto& ref : cameras)
        if (auto* vc = ref.Get(); vc && vc->IsLive()) vc->Step(dt);
    auto* live = Live();
    auto* camera = Owner() ? Owner()->GetComponent<Camera>() : nullptr;
    if (!live || !camera) return;
    SetWorldPosition(*Owner(), live->FinalPosition());
    camera->orthographicSize = live->orthographicSize;
}

PF_COMPONENT(CameraBrain, "CameraBrain", .Field("cameras", &CameraBrain::cameras));

}  // namespace Engine
