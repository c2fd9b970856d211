/*
 * Asks the content system for newer catalogs and applies them, in two awaited calls that may each
 * fail without stopping the boot. A failure of either goes through Report and Run still returns
 * Continue, so no path here returns Stop. Success is passed on in run.catalogUpdated and in an
 * analytics event.
 */
#include "startup/boot/ContentUpdateStep.h"

#include <string>
#include <vector>

#include "core/PebblefenEvents.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/core/Versioning.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "startup/IBootSettings.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

ContentUpdateStep::ContentUpdateStep(std::shared_ptr<Engine::ContentSystem> content,
                                     std::shared_ptr<IBootSettings> serverSettings,
                                     std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                     std::shared_ptr<Framework::Core::Versioning> versioning,
                                     std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                                     std::shared_ptr<BootErrorReport> errors)
    : content_(std::move(content)),
      serverSettings_(std::move(serverSettings)),
      analyticsProvider_(std::move(analyticsProvider)),
      versioning_(std::move(versioning)),
      loadTimeTracker_(std::move(loadTimeTracker)),
      errors_(std::move(errors)) {}

// Takes an exception_ptr because Run catches with catch (...), so exceptions of any type can
// arrive here; MessageOf turns them into text. Nothing is rethrown.
void ContentUpdateStep::Report(const std::exception_ptr& failure) {
    errors_->ContentFailure("ContentUpdate", BootErrorReport::MessageOf(failure), "going on with the catalog in use");
}

Async::Task<StepOutcome> ContentUpdateStep::Run(BootRun& run) {
    // With the setting off the step leaves no trace: no status line, no mark, and run is
    // untouched.
    if (!serverSettings_->CheckForAssetUpdates()) co_return StepOutcome::Continue;
    run.screen.Status("CHECK_UPDATES");
    loadTimeTracker_->StartEvent("AssetUpdates");
    std::vector<std::string> catalogs;
    std::exception_ptr failure;
    try {
        catalogs = co_await content_->CheckForCatalogUpdates();
    } catch (...) {
        // The handler only keeps the exception; the report and the early return come after it has
        // ended.
        failure = std::current_exception();
    }
    if (failure) {
        Report(failure);
        co_return StepOutcome::Continue;
    }
    for (const auto& name : catalogs) Engine::Log::Info("Updated " + name);
    if (!catalogs.empty()) {
        // The cached content is not cleared first: files the newer catalog changes count as
        // missing by their stamps, and the rest stays usable should its content fail to arrive.
        Engine::Log::Info("Found " + std::to_string(catalogs.size()) + " updates");
        // failure is still null here, since a failed check has already returned, so one variable
        // can serve both calls.
        try {
            co_await content_->UpdateCatalogs(catalogs);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            Report(failure);
            co_return StepOutcome::Continue;
        }
        // Set only once UpdateCatalogs has finished without throwing; a failed update or an empty
        // list leaves the flag as it was.
        run.catalogUpdated = true;
        analyticsProvider_->SendEvent(Core::ToString(Core::PebblefenEvents::AssetUpdate),
                                      Framework::Core::EventParameters{{"Value", versioning_->GetVersionText()}});
    } else {
        Engine::Log::Info("No updates found");
    }
    loadTimeTracker_->EndEvent("AssetUpdates");
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup
