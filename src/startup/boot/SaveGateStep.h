#pragma once
// The save gate between sign-in and content loading: a pending cloud data reset of the player
// is finished, then the boot goes on (the checks of the player's cloud save come with the
// cloud backup). Afterwards the user-id label shows the player id with the backend's project.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Boot {

class SaveGateStep final : public IBootStep {
public:
    using Deps = Di::Deps<Engine::Preferences, Backend::IBackendInfo, Tesk::Core::Time::LoadTimeTracker>;
    SaveGateStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Backend::IBackendInfo> backend,
                 std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "SaveGate"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Backend::IBackendInfo> backend_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Boot
