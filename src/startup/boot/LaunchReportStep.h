#pragma once
// The launch in analytics: "FirstOpen" on the first launch (the save folder has no
// "first_open" marker yet, which is then made), "Account" {Type "ColdBoot"} with the provider
// the account is linked with on every launch, how the earlier runs of the app ended, and each
// stored body the backend skipped while it was built (its account and sign-in files are read
// before anything reports errors), as "ErrorLog" {Reason "StoredBodySkipped", Message}. Bodies
// skipped later reach analytics through the error lines they log.
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/StoredBody.h"
#include "platform/backend/User.h"
#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class LaunchReportStep final : public IBootStep {
public:
    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Accounts::IAuthenticationProvider,
                          Framework::Data::IFileIO, Core::AppExitDiagnostics, Backend::SkippedBodies>;
    LaunchReportStep(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                     std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider,
                     std::shared_ptr<Framework::Data::IFileIO> fileIO,
                     std::shared_ptr<Core::AppExitDiagnostics> appExitDiagnostics,
                     std::shared_ptr<Backend::SkippedBodies> skippedBodies);

    std::string_view Name() const override { return "LaunchReport"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

    // The platform provider's id when the account is linked with it, else "password" for an
    // e-mail account, else "ANONYMOUS_PROVIDER".
    std::string GetLinkProvider(const Backend::User* user) const;

private:
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Core::AppExitDiagnostics> appExitDiagnostics_;
    std::shared_ptr<Backend::SkippedBodies> skippedBodies_;
    bool skipsReported_ = false;  // once per process: the boot runs again after a restart
};

}  // namespace Pebblefen::Startup
