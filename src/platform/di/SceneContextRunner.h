#pragma once
// Builds and runs the containers of an engine runtime:
//   - the app-wide container, once, from a list of installer names (on first use, at the
//     latest when the first scene with a context is built); it lives as long as the runner;
//   - one container per scene whose file has a context section, built when the scene is built
//     (before any component hook) and dropped when it unloads:
//
//       context:
//         installers: [UserInterfaceInstaller]   # registered with PF_INSTALLER, run in order
//         parent: Preloader                      # the scene whose container is the parent;
//                                                # absent: the app-wide container
//
//     Its installers run, then the container is checked (Container::Validate, lazy bindings
//     too): one with any problem does not start, and a Di::ResolveError listing every problem
//     fails the scene load. Otherwise it starts (injections, the scene's components, eager
//     services and Initialize in start order). An installer or start that throws leaves the
//     scene without a container and the exception fails the scene load. The app-wide container
//     is checked the same way; its failure fails the load of the scene that first needs it.
//   - every frame, Tick in the update phase and LateTick in the late-update phase: the
//     app-wide container first, then the scene containers in build order.
// On unload, a scene's container is disposed (Dispose in start order) and dropped; the
// containers of scenes that name it as their parent go first, since they cannot outlive it.
// The runner must be destroyed before its runtime.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"

namespace Di {

class SceneContextRunner {
public:
    SceneContextRunner(Engine::Runtime& runtime, std::vector<std::string> appInstallers, std::string appName = "App");
    ~SceneContextRunner();
    SceneContextRunner(const SceneContextRunner&) = delete;
    SceneContextRunner& operator=(const SceneContextRunner&) = delete;

    // Bindings of what the program itself owns (the engine, its platform services), made in the
    // app-wide container before its installers run. Call before the container is first used.
    void SetHostBindings(std::function<void(Container&)> bind);
    // The app-wide container, built on first use.
    Container& App();
    Container* ContainerOf(const Engine::Scene& scene) const;
    Container* ContainerOf(std::string_view sceneName) const;
    // The scene containers in build order.
    std::vector<Container*> SceneContainers() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    Engine::FrameHook tick_;
    Engine::FrameHook lateTick_;
};

}  // namespace Di
