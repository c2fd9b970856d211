#pragma once
// Loads a cutscene scene beside the island and puts its camera (tagged "CutsceneCamera") over
// the island's base camera (tagged "BaseCamera"), third in its stack; the scene then plays its
// own sequence. The task ends once the camera is stacked. A scene that fails to load, or that
// has no such camera, faults the task (the step ends with the runner's error handling) instead
// of waiting for ever. Nothing here unloads the scene.
#include <memory>
#include <string>

#include "tutorial/engine/TutorialAction.h"

namespace Engine {
class Runtime;
}

namespace Pebblefen::Tutorial {

class PlayCutsceneAction final : public TutorialAction {
public:
    static constexpr const char* BaseCameraTag = "BaseCamera";
    static constexpr const char* CutsceneCameraTag = "CutsceneCamera";
    static constexpr std::size_t StackIndex = 2;

    PlayCutsceneAction(std::string assetPath, std::shared_ptr<Engine::Runtime> runtime)
        : assetPath_(std::move(assetPath)), runtime_(std::move(runtime)) {}
    Async::Task<void> Invoke() override;
    const std::string& AssetPath() const { return assetPath_; }

private:
    std::string assetPath_;
    std::shared_ptr<Engine::Runtime> runtime_;
};

}  // namespace Pebblefen::Tutorial
