/*
 * Asks the runtime at Start to load the scene named on the component, and registers that name as a
 * component field.
 */
#include "framework/core/SceneLoader.h"

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"

void SceneLoader::Start() {
    if (sceneToLoad.empty()) {
        // A component without an owner is reported as "?".
        Engine::Log::Error("[SceneLoader] No scene to load on " + (Owner() ? Owner()->Path() : std::string("?")));
        return;
    }
    GetRuntime().Scenes().LoadScene(sceneToLoad, Engine::LoadSceneMode::Single);
}

PF_COMPONENT(SceneLoader, "SceneLoader", .Field("sceneToLoad", &SceneLoader::sceneToLoad));
