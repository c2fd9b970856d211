#pragma once
// Which content this player version uses: once the remote settings and analytics are ready,
// "Bootstrap" is sent and the content variant and version are read from the remote settings
// for this player version (the version label then shows them). Content locations read their
// run-time properties afresh from here on.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class ContentConfigurationStep final : public IBootStep {
public:
    using Deps = Di::Deps<Engine::ContentSystem, IBootSettings, Framework::Core::IAnalyticsProvider,
                          Framework::Core::Versioning, Async::Scheduler, Framework::Core::LoadTimeTracker>;
    ContentConfigurationStep(std::shared_ptr<Engine::ContentSystem> content,
                             std::shared_ptr<IBootSettings> serverSettings,
                             std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                             std::shared_ptr<Framework::Core::Versioning> versioning,
                             std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "ContentConfiguration"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<IBootSettings> serverSettings_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::Versioning> versioning_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
