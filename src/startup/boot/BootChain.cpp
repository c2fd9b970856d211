/*
 * Drives the boot steps one at a time: each step's task is awaited before the next begins, and the
 * same BootRun is passed to them all, so a later step sees what an earlier one stored. The
 * StepOutcome decides whether the loop goes on.
 */
#include "startup/boot/BootChain.h"

#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

BootChain::BootChain(Di::All<IBootStep> steps, std::shared_ptr<BootErrorReport> errors)
    : steps_(std::move(steps)), errors_(std::move(errors)) {
    if (!errors_) throw std::invalid_argument("BootChain needs its error report");
}

Async::Task<void> BootChain::Run(BootRun& run) {
    for (const auto& step : steps_) {
        // Only a starting value: when the step throws, the failed branch returns before the
        // outcome is read.
        StepOutcome outcome = StepOutcome::Stop;
        bool failed = false;
        try {
            outcome = co_await step->Run(run);
        } catch (const std::exception& e) {
            errors_->Report(e);
            failed = true;
        }
        if (failed) {
            Engine::Guarded("Bootstrap: the error status", [&] { run.screen.Status("ERROR_OCCURRED"); });
            run.screen.ShowError(BootFailure::Unexpected);
            co_return;
        }
        if (outcome == StepOutcome::Stop) {
            Engine::Log::Info("[Bootstrap] The boot stopped at " + std::string(step->Name()));
            co_return;
        }
    }
}

}  // namespace Pebblefen::Startup
