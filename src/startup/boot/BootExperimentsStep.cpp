#include "startup/boot/BootExperimentsStep.h"

#include <functional>
#include <string>

#include "core/framework/LoadTimeTracker.h"
#include "data/RandomUtil.h"
#include "startup/IBootSettings.h"
#include "ui/framework/BootHeap.h"
#include "ui/framework/BootLoadingPriority.h"

namespace Pebblefen::Boot {

BootExperimentsStep::BootExperimentsStep(std::shared_ptr<IBootSettings> serverSettings,
                                         std::shared_ptr<Tesk::Core::System::BootHeap> bootHeap,
                                         std::shared_ptr<Tesk::Core::System::BootLoadingPriority> bootLoadingPriority,
                                         std::shared_ptr<IRandomSource> random,
                                         std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker)
    : serverSettings_(std::move(serverSettings)),
      bootHeap_(std::move(bootHeap)),
      bootLoadingPriority_(std::move(bootLoadingPriority)),
      random_(std::move(random)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

void BootExperimentsStep::Mark(const std::string& name) {
    loadTimeTracker_->StartEvent(name);
    loadTimeTracker_->EndEvent(name);
}

Async::Task<StepOutcome> BootExperimentsStep::Run(BootRun&) {
    std::function<float()> draw = [this] { return random_->RangeInclusive(0.0f, 1.0f); };
    bootLoadingPriority_->Begin(serverSettings_->BootLoadingPriorityChance(), draw);
    Mark("BootPriority" + bootLoadingPriority_->Arm());
    bootHeap_->Begin(serverSettings_->BootGcCollectChance(), draw);
    Mark("BootGc" + bootHeap_->Arm());
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Boot
