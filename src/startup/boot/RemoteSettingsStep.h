#pragma once
// Waits, once per frame and without limit, until the remote settings have made their first
// fetch attempt.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class RemoteSettingsStep final : public IBootStep {
public:
    using Deps = Di::Deps<IBootSettings, Async::Scheduler, Framework::Core::LoadTimeTracker>;
    RemoteSettingsStep(std::shared_ptr<IBootSettings> serverSettings, std::shared_ptr<Async::Scheduler> scheduler,
                       std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "RemoteSettings"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<IBootSettings> serverSettings_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
