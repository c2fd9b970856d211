#pragma once
// Signs the player in. An account kept from an earlier launch is refreshed from the server
// within 5 s of real time and used whatever the refresh does (late, offline, failed), unless the
// server said the session is gone: then, as without a kept account, a new anonymous account is
// made within 30 s. A failed or late sign-in, or no account afterwards, stops the boot on the
// error panel.
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class SignInStep final : public IBootStep {
public:
    static constexpr double SignInTimeoutSeconds = 30;
    static constexpr double RestoredUserRefreshSeconds = 5;

    using Deps = Di::Deps<Backend::IAuthentication, Core::AuthDiagnostics, Engine::Preferences, Async::Scheduler,
                          Framework::Core::LoadTimeTracker, BootErrorReport>;
    SignInStep(std::shared_ptr<Backend::IAuthentication> auth, std::shared_ptr<Core::AuthDiagnostics> authDiagnostics,
               std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Async::Scheduler> scheduler,
               std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
               std::shared_ptr<BootErrorReport> errors);

    std::string_view Name() const override { return "SignIn"; }
    // Starts the "Authentication" mark, which the local player id step ends.
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    Async::Task<void> SignIn(BootRun& run);
    Async::Task<void> RefreshRestoredUser(std::string userId);

    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Core::AuthDiagnostics> authDiagnostics_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<BootErrorReport> errors_;
};

}  // namespace Pebblefen::Startup
