/*
 * Runs in two stages: an additive scene load that the coroutine waits out, then the lookup and
 * stacking of the cameras, which is done in one go. Failures at either stage are thrown with the
 * asset path in the message.
 */
#include "tutorial/actions/PlayCutsceneAction.h"

#include <stdexcept>

#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "world/MainCamera.h"

namespace Pebblefen::Tutorial {

Async::Task<void> PlayCutsceneAction::Invoke() {
    auto& scenes = runtime_->Scenes();
    auto load = scenes.LoadScene(assetPath_, Engine::LoadSceneMode::Additive);
    auto loaded = [load] { return load->isDone; };
    co_await runtime_->Scheduler().WaitUntil(loaded);
    // Being done does not mean having succeeded, so the result is checked before any camera is
    // looked for.
    if (!load->Succeeded())
        throw std::runtime_error("TutorialAction PlayCutscene: the cutscene " + assetPath_ +
                                 " did not load: " + load->error);
    auto* base = scenes.FindWithTag(BaseCameraTag, true);
    auto* mainCamera = base ? base->GetComponent<World::MainCamera>() : nullptr;
    auto* cutscene = scenes.FindWithTag(CutsceneCameraTag, true);
    auto* camera = cutscene ? cutscene->GetComponent<Engine::Camera>() : nullptr;
    // Both cameras are checked before anything is switched, so a failure here leaves the island's
    // camera stack as it was, though the new scene stays loaded.
    if (!mainCamera || !camera)
        throw std::runtime_error("TutorialAction PlayCutscene: " + assetPath_ + " needs a camera tagged " +
                                 CutsceneCameraTag + " and the island a main camera tagged " + BaseCameraTag);
    cutscene->SetActive(true);
    camera->overlay = true;
    mainCamera->AddToStack(StackIndex, CutsceneCameraTag);
}

}  // namespace Pebblefen::Tutorial
