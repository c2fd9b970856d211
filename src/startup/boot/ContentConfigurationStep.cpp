/*
 * Settles the content variant and version in Versioning, which the version label is then built
 * from. The step first waits for two services, then sends its event, then reads the settings, and
 * that order matters because both the event and the settings depend on the wait.
 */
#include "startup/boot/ContentConfigurationStep.h"

#include <functional>

#include "core/PebblefenEvents.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/core/Versioning.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "startup/IBootSettings.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

ContentConfigurationStep::ContentConfigurationStep(
    std::shared_ptr<Engine::ContentSystem> content, std::shared_ptr<IBootSettings> serverSettings,
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
    std::shared_ptr<Framework::Core::Versioning> versioning, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : content_(std::move(content)),
      serverSettings_(std::move(serverSettings)),
      analyticsProvider_(std::move(analyticsProvider)),
      versioning_(std::move(versioning)),
      scheduler_(std::move(scheduler)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> ContentConfigurationStep::Run(BootRun& run) {
    loadTimeTracker_->StartEvent("Configuration");
    content_->ClearRuntimePropertyCache();
    run.screen.Status("CHECKING_CONFIGURATION");
    // Both must be ready in the same poll. This wait has no time-out here, so the boot stays on
    // "CHECKING_CONFIGURATION" until they are.
    std::function<bool()> ready = [this] { return serverSettings_->IsReady() && analyticsProvider_->IsReady(); };
    co_await scheduler_->WaitUntil(ready);
    analyticsProvider_->SendEvent(Core::ToString(Core::PebblefenEvents::Bootstrap), {});

    auto& settings = *serverSettings_;
    const std::string player = versioning_->PlayerVersion();
    // Both lookups use the same player version, with "default" and "0" passed as the fallback
    // values for variant and version.
    versioning_->SetVariant(settings.GetSettingForVersion(settings.AssetVariant(), player, "default"));
    versioning_->SetAssetVersion(settings.GetSettingForVersion(settings.AssetVersion(), player, "0"));
    Engine::Log::Info("AssetVariant is " + versioning_->Variant());
    Engine::Log::Info("AssetVersion is " + versioning_->AssetVersion());
    // Set after both values are stored, since the label's text comes from Versioning.
    run.screen.SetVersionText(versioning_->GetVersionText());
    // The "Configuration" mark covers the wait for the services as well as the reading of the
    // settings.
    loadTimeTracker_->EndEvent("Configuration");
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup
