#pragma once
// The launch in analytics: "FirstOpen" on the first launch (the save folder has no
// "first_open" marker yet, which is then made), "Account" {Type "ColdBoot"} with the provider
// the account is linked with on every launch, and how the earlier runs of the app ended.
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/User.h"
#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Boot {

class LaunchReportStep final : public IBootStep {
public:
    using Deps = Di::Deps<Tesk::Core::Analytics::IAnalyticsProvider, IAuthenticationProvider, Tesk::Core::Save::IFileIO,
                          Scripts::System::AppExitDiagnostics>;
    LaunchReportStep(std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider,
                     std::shared_ptr<IAuthenticationProvider> authenticationProvider,
                     std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO,
                     std::shared_ptr<Scripts::System::AppExitDiagnostics> appExitDiagnostics);

    std::string_view Name() const override { return "LaunchReport"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

    // The platform provider's id when the account is linked with it, else "password" for an
    // e-mail account, else "ANONYMOUS_PROVIDER".
    std::string GetLinkProvider(const Backend::User* user) const;

private:
    std::shared_ptr<Tesk::Core::Analytics::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<IAuthenticationProvider> authenticationProvider_;
    std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO_;
    std::shared_ptr<Scripts::System::AppExitDiagnostics> appExitDiagnostics_;
};

}  // namespace Pebblefen::Boot
