#pragma once
// After sign-in: analytics starts with the player's id and the platform sign-in provider
// starts; the boot waits for both at most 20 s of real time (a crash report says which was
// late, and the boot goes on). The sign-in diagnostics then report through analytics, crash
// reports carry the player's id and analytics the build.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class ProvidersStep final : public IBootStep {
public:
    static constexpr double ProviderInitTimeoutSeconds = 20;

    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Accounts::IAuthenticationProvider, Async::Scheduler,
                          Core::AuthDiagnostics, BootErrorReport, Framework::Core::ICrashReporter>;
    ProvidersStep(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                  std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider,
                  std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Core::AuthDiagnostics> authDiagnostics,
                  std::shared_ptr<BootErrorReport> errors,
                  std::shared_ptr<Framework::Core::ICrashReporter> crashReporter);

    std::string_view Name() const override { return "Providers"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Core::AuthDiagnostics> authDiagnostics_;
    std::shared_ptr<BootErrorReport> errors_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter_;
};

}  // namespace Pebblefen::Startup
