/*
 * Runs the backend dependency check behind two gates, a stored preference and a remote setting,
 * and then lets the boot go on. The preference is written before the check and again after it.
 * Whatever the check finds is not looked at here: Run returns Continue unless something throws.
 */
#include "startup/boot/DependencyCheckStep.h"

#include "framework/core/BackendDependencies.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/engine/Preferences.h"
#include "startup/IBootSettings.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

DependencyCheckStep::DependencyCheckStep(std::shared_ptr<Engine::Preferences> preferences,
                                         std::shared_ptr<IBootSettings> serverSettings,
                                         std::shared_ptr<Framework::Core::BackendDependencies> dependencies,
                                         std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : preferences_(std::move(preferences)),
      serverSettings_(std::move(serverSettings)),
      dependencies_(std::move(dependencies)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> DependencyCheckStep::Run(BootRun& run) {
    auto& prefs = *preferences_;
    // A missing preference reads as 1, and the 0 left by a killed check passes too, so in both
    // cases the remote setting decides.
    if (prefs.GetInt("FirebaseDependencyCheck", 1) >= 0 && serverSettings_->FirebaseDependencyCheck()) {
        run.screen.Status("CHECK_DEPENDENCIES");
        prefs.SetInt("FirebaseDependencyCheck", 0);
        // Saved before the await, so that the 0 is already stored if the app dies during the
        // check.
        prefs.Save();
        loadTimeTracker_->StartEvent("FirebaseDependencyCheck");
        co_await dependencies_->CheckDependencies();
        loadTimeTracker_->EndEvent("FirebaseDependencyCheck");
    }
    prefs.SetInt("FirebaseDependencyCheck", 1);
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup
