/*
 * Holds the boot until the settings report ready and times that wait as the "ServerSettings"
 * event; it has no failure path and returns only Continue.
 */
#include "startup/boot/RemoteSettingsStep.h"

#include <functional>

#include "framework/core/LoadTimeTracker.h"
#include "platform/async/Scheduler.h"
#include "startup/IBootSettings.h"

namespace Pebblefen::Startup {

RemoteSettingsStep::RemoteSettingsStep(std::shared_ptr<IBootSettings> serverSettings,
                                       std::shared_ptr<Async::Scheduler> scheduler,
                                       std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : serverSettings_(std::move(serverSettings)),
      scheduler_(std::move(scheduler)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> RemoteSettingsStep::Run(BootRun&) {
    loadTimeTracker_->StartEvent("ServerSettings");
    // The predicate owns a reference to the settings instead of capturing the step, and it is a
    // named local so that no capturing lambda is created inside the co_await expression.
    std::function<bool()> ready = [settings = serverSettings_] { return settings->IsReady(); };
    co_await scheduler_->WaitUntil(ready);
    loadTimeTracker_->EndEvent("ServerSettings");
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup
