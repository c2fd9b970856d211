/*
 * Hands each experiment its remote chance and a shared way to draw a random number, then leaves
 * the arm it reports in the load-time marks. The step ignores the run and always continues, and it
 * awaits nothing, so both experiments have begun before the chain reaches its next step.
 */
#include "startup/boot/BootExperimentsStep.h"

#include <functional>
#include <string>

#include "data/RandomUtil.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/ui/BootHeap.h"
#include "framework/ui/BootLoadingPriority.h"
#include "startup/IBootSettings.h"

namespace Pebblefen::Startup {

BootExperimentsStep::BootExperimentsStep(std::shared_ptr<IBootSettings> serverSettings,
                                         std::shared_ptr<Framework::Ui::BootHeap> bootHeap,
                                         std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority,
                                         std::shared_ptr<IRandomSource> random,
                                         std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : serverSettings_(std::move(serverSettings)),
      bootHeap_(std::move(bootHeap)),
      bootLoadingPriority_(std::move(bootLoadingPriority)),
      random_(std::move(random)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

// Start and end follow each other at once, so the mark's name carries the information and its
// duration means nothing.
void BootExperimentsStep::Mark(const std::string& name) {
    loadTimeTracker_->StartEvent(name);
    loadTimeTracker_->EndEvent(name);
}

Async::Task<StepOutcome> BootExperimentsStep::Run(BootRun&) {
    // Captures this, so the step must be alive whenever the function is called.
    std::function<float()> draw = [this] { return random_->RangeInclusive(0.0f, 1.0f); };
    bootLoadingPriority_->Begin(serverSettings_->BootLoadingPriorityChance(), draw);
    // The arm is read after Begin, which is given the chance and the draw.
    Mark("BootPriority" + bootLoadingPriority_->Arm());
    bootHeap_->Begin(serverSettings_->BootGcCollectChance(), draw);
    Mark("BootGc" + bootHeap_->Arm());
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup
