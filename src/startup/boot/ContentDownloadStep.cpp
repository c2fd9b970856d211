/*
 * Downloads the content group in at most two attempts. Download does one attempt and returns its
 * failure as text, with an empty string for success; Run decides from that text and from
 * run.catalogUpdated whether to fall back to the shipped catalog, stop the boot or go on. The flag
 * is shared with the rest of the chain through BootRun.
 */
#include "startup/boot/ContentDownloadStep.h"

#include <cstdint>
#include <string>

#include "core/ILocalizedTextProvider.h"
#include "framework/core/CompositeFormat.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

namespace {
// Two fixed decimals, invariant: "0.00".
std::string Decimals2(double value) { return Framework::Core::FormatArg(value).Format("F2"); }
}  // namespace

ContentDownloadStep::ContentDownloadStep(std::shared_ptr<Engine::ContentSystem> content,
                                         std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                                         std::shared_ptr<Async::Scheduler> scheduler,
                                         std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                                         std::shared_ptr<BootErrorReport> errors)
    : content_(std::move(content)),
      textProvider_(std::move(textProvider)),
      scheduler_(std::move(scheduler)),
      loadTimeTracker_(std::move(loadTimeTracker)),
      errors_(std::move(errors)) {}

Async::Task<StepOutcome> ContentDownloadStep::Run(BootRun& run) {
    loadTimeTracker_->StartEvent("AssetDownload");
    std::string failure = co_await Download(run);
    // Falling back makes sense only when this boot took a newer catalog; otherwise the first
    // failure goes straight to the error panel.
    if (!failure.empty() && run.catalogUpdated) {
        errors_->ContentFailure("ContentDownload", failure, "going back to the shipped catalog");
        content_->ClearCatalogCache();
        // Cleared before the second attempt, so later steps see that the newer catalog is no
        // longer in use.
        run.catalogUpdated = false;
        failure = co_await Download(run);
    }
    // Holds the second attempt's failure if there was one, so a fallback that worked continues
    // like a normal download.
    if (!failure.empty()) {
        Engine::Log::Error("Bootstrap: " + failure);
        errors_->Record("Exception", failure, "Bootstrap.LoadAsync");
        run.screen.ShowError(BootFailure::ContentDownload);
        co_return StepOutcome::Stop;
    }
    loadTimeTracker_->EndEvent("AssetDownload");
    co_return StepOutcome::Continue;
}

Async::Task<std::string> ContentDownloadStep::Download(BootRun& run) {
    // Runs for each attempt, so the fallback's bar starts again from zero.
    run.screen.SetProgress(0);
    Engine::Log::Info("Preloading Assets");
    std::uint64_t bytes = 0;
    try {
        bytes = content_->GetDownloadSize(Group);
    } catch (const std::exception& e) {
        // An unknown size does not stop the download: bytes stays 0, the bar still follows the
        // fraction and the text reads "0.00/0.00".
        Engine::Log::Warning(std::string("Download size of Preload unknown: ") + e.what());
    }
    Engine::Log::Info("Download size: " + std::to_string(bytes));
    const float downloadSizeMb = static_cast<float>(bytes) / 1024.0f / 1024.0f;

    run.screen.Status("DOWNLOAD_UPDATES");
    auto download = content_->DownloadGroup(Group);
    float progress = 0;
    while (!download->IsDone()) {
        const float fraction = download->PercentComplete();
        // From 0 the first fraction above 0 refreshes the screen; after a refresh at 0.50 the next
        // needs more than 0.525. This avoids formatting a new text on every frame.
        if (progress * ProgressRefreshGrowth < fraction) {
            progress = fraction;
            run.screen.SetProgress(fraction);
            // With 52428800 bytes the size is 50 MB, so a fraction of 0.5 shows "25.00/50.00".
            const std::string text = Decimals2(progress * downloadSizeMb) + "/" + Decimals2(downloadSizeMb);
            run.screen.SetStatusText(textProvider_->GetFormattedLocalString("DOWNLOAD_UPDATES_PROGRESS", text));
        }
        // Gives the frame back between polls; without it the loop would never let the game run.
        co_await scheduler_->NextFrame();
    }
    if (download->Succeeded()) co_return std::string();
    // An empty error needs a text of its own here, because Run would take an empty string for
    // success.
    co_return download->Error().empty() ? std::string("the download of ") + Group + " failed" : download->Error();
}

}  // namespace Pebblefen::Startup
