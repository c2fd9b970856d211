#pragma once
// The game program: the engine, its platform services and the first scene, run until quit.
#include <cstdint>
#include <memory>

#include "startup/AppOptions.h"

namespace Di {
class SceneContextRunner;
}
namespace Engine {
class Runtime;
}

namespace Pebblefen::Startup {

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Exit code of a run whose first scene could not be built (headless, or the Error scene
    // neither).
    static constexpr int FirstSceneFailedExitCode = 3;

    // Runs frames until quit (or the frame limit); returns the process exit code.
    int Run();
    Engine::Runtime& GetRuntime();
    // The picture on screen now, as a PNG file (what the automation's screenshot step writes).
    bool Screenshot(const std::string& path, std::string& error);
    Di::SceneContextRunner& Contexts();
    // Loads the first scene (once) and runs `frames` frames, or fewer when quit is asked for.
    void Step(std::uint64_t frames);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Pebblefen::Startup
