#pragma once
// The backend client's dependency check, when the remote settings ask for it. The preference
// "FirebaseDependencyCheck" is 0 while the check runs and 1 after the step, so a launch killed
// during the check runs it again.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class DependencyCheckStep final : public IBootStep {
public:
    using Deps = Di::Deps<Engine::Preferences, IBootSettings, Framework::Core::BackendDependencies,
                          Framework::Core::LoadTimeTracker>;
    DependencyCheckStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<IBootSettings> serverSettings,
                        std::shared_ptr<Framework::Core::BackendDependencies> dependencies,
                        std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "DependencyCheck"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<IBootSettings> serverSettings_;
    std::shared_ptr<Framework::Core::BackendDependencies> dependencies_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
