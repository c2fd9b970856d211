#pragma once
// Which player the local saves belong to. A first install records the signed-in id as the
// device's "LocalUserId". A different signed-in id is an identity change only while the remote
// setting "IdentityEnabled" is on: the local saves are deleted, the cloud sync point cleared,
// "Account" {Type "UserIdChanged"} sent and the new id recorded; otherwise nothing changes.
// Ends the "Authentication" mark.
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class LocalPlayerIdStep final : public IBootStep {
public:
    using Deps = Di::Deps<Engine::Preferences, IBootSettings, Framework::Core::IAnalyticsProvider,
                          Framework::Data::IFileIO, Framework::Core::LoadTimeTracker>;
    LocalPlayerIdStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<IBootSettings> serverSettings,
                      std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                      std::shared_ptr<Framework::Data::IFileIO> fileIO,
                      std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "LocalPlayerId"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

    void SettleLocalPlayerId(const std::string& userId);

private:
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<IBootSettings> serverSettings_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
