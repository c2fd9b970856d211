/*
 * Looks up cameras and the mask in the scenes on each call and keeps no pointer to them, so a
 * reloaded scene needs no rebinding.
 */
#include "tutorial/triggers/GameTutorialTaps.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "tutorial/pointers/TutorialMaskListener.h"
#include "world/camera/CameraControl.h"

namespace Pebblefen::Tutorial {

bool GameTutorialTaps::TouchedThisFrame() const {
    for (auto* camera : runtime_->Scenes().FindObjectsOfType<World::CameraControl>())
        if (camera->WasTouchedThisFrame) return true;
    return false;
}

// Null when no mask is found, the first one when there are several; the scene keeps ownership.
TutorialMaskListener* GameTutorialTaps::Mask() const {
    auto masks = runtime_->Scenes().FindObjectsOfType<TutorialMaskListener>(true);
    return masks.empty() ? nullptr : masks.front();
}

}  // namespace Pebblefen::Tutorial
