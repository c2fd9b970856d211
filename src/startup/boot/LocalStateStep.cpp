/*
 * Puts the device's own state in order before the rest of the boot builds on it. Run takes the
 * pending reset, the build number and the cache check strictly one after another, and returns
 * Continue unless something throws. Preferences carry the state from launch to launch, above all
 * the version that the cache check compares with.
 */
#include "startup/boot/LocalStateStep.h"

#include "framework/core/LoadTimeTracker.h"
#include "framework/core/Versioning.h"
#include "framework/data/DataReset.h"
#include "framework/data/IFileIO.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/Preferences.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

LocalStateStep::LocalStateStep(std::shared_ptr<Engine::Preferences> preferences,
                               std::shared_ptr<Framework::Data::IFileIO> fileIO,
                               std::shared_ptr<Framework::Core::Versioning> versioning,
                               std::shared_ptr<Engine::ContentSystem> content,
                               std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : preferences_(std::move(preferences)),
      fileIO_(std::move(fileIO)),
      versioning_(std::move(versioning)),
      content_(std::move(content)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> LocalStateStep::Run(BootRun& run) {
    auto& prefs = *preferences_;
    run.screen.ShowLastKnownUserId(prefs.GetString("LocalUserId", ""));
    // Starts from 0 on each run of the chain, also on one started again without leaving the app.
    prefs.SetInt("SessionPurchase", 0);
    // Awaited first because it is handed the same preferences that the version comparison below
    // reads.
    co_await Framework::Data::DataReset::FinishLocal(*fileIO_, prefs);

    // "Bootstrap" ends once the preloads have succeeded (PreloadSceneStep).
    loadTimeTracker_->StartEvent("Bootstrap");
    loadTimeTracker_->StartEvent("Notifications");
    loadTimeTracker_->EndEvent("Notifications");

    loadTimeTracker_->StartEvent("BuildNumber");
    co_await versioning_->InitBuildNumber();
    // Asked for only after InitBuildNumber has finished, as the label shows the number read there.
    run.screen.SetVersionText(versioning_->GetVersionText());
    loadTimeTracker_->EndEvent("BuildNumber");

    ClearStaleAssetCacheOnBuildChange();
    co_return StepOutcome::Continue;
}

void LocalStateStep::ClearStaleAssetCacheOnBuildChange() {
    const std::string version = versioning_->PlayerVersion();
    // Example: the last run stored 1.4 and this build is 1.5, so both caches are cleared and 1.5
    // is stored; the next launch of 1.5 returns here. A missing entry reads as empty and counts as
    // a change.
    if (preferences_->GetString("LastRunPlayerVersion", "") == version) return;
    Engine::Log::Info("Build changed to " + version + ", clearing cached content");
    try {
        content_->ClearCatalogCache();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Could not clear the catalog cache: ") + e.what());
    }
    // A try of its own, so that a failure to clear the catalogs doesn't keep the content from
    // being cleared.
    try {
        content_->ClearCache();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Could not clear the content cache: ") + e.what());
    }
    // Since this happens even after a failed clear, clearing is not tried again until the version
    // changes.
    preferences_->SetString("LastRunPlayerVersion", version);
    preferences_->Save();
}

}  // namespace Pebblefen::Startup
