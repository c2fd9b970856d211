#pragma once
// The two boot experiments draw their arms from the remote chances: a faster loading rate for
// the boot (BootLoadingPriority) and heap collections at the boot's checkpoints (BootHeap). The
// marks "BootPriority<arm>" and "BootGc<arm>" only record which arm was drawn.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class BootExperimentsStep final : public IBootStep {
public:
    using Deps = Di::Deps<IBootSettings, Framework::Ui::BootHeap, Framework::Ui::BootLoadingPriority, IRandomSource,
                          Framework::Core::LoadTimeTracker>;
    BootExperimentsStep(std::shared_ptr<IBootSettings> serverSettings,
                        std::shared_ptr<Framework::Ui::BootHeap> bootHeap,
                        std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority,
                        std::shared_ptr<IRandomSource> random,
                        std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "BootExperiments"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    void Mark(const std::string& name);

    std::shared_ptr<IBootSettings> serverSettings_;
    std::shared_ptr<Framework::Ui::BootHeap> bootHeap_;
    std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
