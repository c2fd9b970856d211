#pragma once
// The boot's last step: the content's text tables are loaded and the preload scene replaces
// the boot scene. The boot scene is gone by the time a failed load is known, so that ends on
// the fatal error screen, whose Retry boots again.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Boot {

class PreloadSceneStep final : public IBootStep {
public:
    using Deps = Di::Deps<Tesk::Core::Util::Locale::ILocalizedTextProvider,
                          Tesk::Core::Util::Locale::LocalizedTextLoader, Engine::Runtime, Async::Scheduler,
                          Tesk::Core::Time::LoadTimeTracker, Di::Optional<Tesk::Core::Util::IExceptionHandler>>;
    PreloadSceneStep(std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider,
                     std::shared_ptr<Tesk::Core::Util::Locale::LocalizedTextLoader> textLoader,
                     std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Async::Scheduler> scheduler,
                     std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker,
                     Di::Optional<Tesk::Core::Util::IExceptionHandler> exceptionHandler);

    std::string_view Name() const override { return "PreloadScene"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    // Not bound to the boot scene's life: the load replaces that scene.
    static Async::Task<void> WaitForNextScene(std::shared_ptr<Engine::SceneOperation> op,
                                              std::shared_ptr<Engine::Runtime> runtime,
                                              std::shared_ptr<Async::Scheduler> scheduler,
                                              std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker,
                                              std::shared_ptr<Tesk::Core::Util::IExceptionHandler> exceptionHandler);

    std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Tesk::Core::Util::Locale::LocalizedTextLoader> textLoader_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<Tesk::Core::Util::IExceptionHandler> exceptionHandler_;
};

}  // namespace Pebblefen::Boot
