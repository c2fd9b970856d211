#pragma once
// The boot's last step: the content's text tables are loaded and the preload scene replaces
// the boot scene. The boot scene is gone by the time a failed load is known, so that ends on
// the fatal error screen, whose Retry boots again.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class PreloadSceneStep final : public IBootStep {
public:
    using Deps = Di::Deps<Core::ILocalizedTextProvider, Core::LocalizedTextLoader, Engine::Runtime, Async::Scheduler,
                          Framework::Core::LoadTimeTracker, Framework::Core::IExceptionHandler>;
    PreloadSceneStep(std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                     std::shared_ptr<Core::LocalizedTextLoader> textLoader, std::shared_ptr<Engine::Runtime> runtime,
                     std::shared_ptr<Async::Scheduler> scheduler,
                     std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                     std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler);

    std::string_view Name() const override { return "PreloadScene"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    // Not bound to the boot scene's life: the load replaces that scene.
    static Async::Task<void> WaitForNextScene(std::shared_ptr<Engine::SceneOperation> op,
                                              std::shared_ptr<Engine::Runtime> runtime,
                                              std::shared_ptr<Async::Scheduler> scheduler,
                                              std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                                              std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler);

    std::shared_ptr<Core::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Core::LocalizedTextLoader> textLoader_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler_;
};

}  // namespace Pebblefen::Startup
