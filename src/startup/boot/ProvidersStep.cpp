/*
 * Starts analytics and the sign-in provider, then waits for both under one shared deadline. A late
 * provider is recorded as an error but does not stop the boot: the step returns Continue either
 * way, and the diagnostics, crash reporter and build property are set up after the wait in both
 * cases.
 */
#include "startup/boot/ProvidersStep.h"

#include <functional>

#include "accounts/IAuthenticationProvider.h"
#include "core/AuthDiagnostics.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICrashReporter.h"
#include "platform/async/Scheduler.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootRun.h"

namespace Pebblefen::Startup {

ProvidersStep::ProvidersStep(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                             std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider,
                             std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Core::AuthDiagnostics> authDiagnostics,
                             std::shared_ptr<BootErrorReport> errors,
                             std::shared_ptr<Framework::Core::ICrashReporter> crashReporter)
    : analyticsProvider_(std::move(analyticsProvider)),
      authenticationProvider_(std::move(authenticationProvider)),
      scheduler_(std::move(scheduler)),
      authDiagnostics_(std::move(authDiagnostics)),
      errors_(std::move(errors)),
      crashReporter_(crashReporter) {}

Async::Task<StepOutcome> ProvidersStep::Run(BootRun& run) {
    const std::string userId = run.UserId();
    analyticsProvider_->Init();
    analyticsProvider_->SetUserId(userId);
    authenticationProvider_->Init();

    const double deadline = scheduler_->Now().realTime + ProviderInitTimeoutSeconds;
    // The deadline is a fixed point in real time: a wait begun at 100 s gives up at 120 s, however
    // many frames pass. Meeting it also makes the predicate true, so the wait cannot hang on a
    // provider.
    std::function<bool()> ready = [this, deadline] {
        return (authenticationProvider_->IsInited() && analyticsProvider_->IsReady()) ||
               scheduler_->Now().realTime >= deadline;
    };
    co_await scheduler_->WaitUntil(ready);
    // Read again after the wait, because the predicate does not tell which condition ended it. If
    // both became ready just as the deadline passed, nothing is recorded; with only sign-in ready
    // the text says "authentication True, analytics False".
    const bool authReady = authenticationProvider_->IsInited(), analyticsReady = analyticsProvider_->IsReady();
    if (!authReady || !analyticsReady) {
        auto flag = [](bool b) { return b ? std::string("True") : std::string("False"); };
        errors_->Record("TimeoutException", "Boot providers not ready after 20s (authentication " + flag(authReady) +
                                                ", analytics " + flag(analyticsReady) + ")");
    }

    authDiagnostics_->Attach(analyticsProvider_);
    // The crash reporter is optional here; without one the step simply skips this call.
    if (crashReporter_) crashReporter_->SetUserId(userId);
    analyticsProvider_->SetUserProperty("Build", "Release");
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup
