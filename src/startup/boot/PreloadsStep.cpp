/*
 * Starts every item of the boot preload list, joins the handles into one group and polls that
 * group once per frame, feeding the progress bar and the frame statistics. Once the group is done,
 * each failed asset is reported first, and then the group's own result decides between Stop and
 * Continue. Only a successful run closes the "AssetLoad" event, sends the breakdown and takes the
 * heap checkpoint.
 */
#include "startup/boot/PreloadsStep.h"

#include <functional>
#include <string>
#include <vector>

#include "framework/core/CompositeFormat.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/BootHeap.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "startup/BootPreloadList.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"
#include "startup/boot/PreloadReport.h"

namespace Pebblefen::Startup {

namespace {
using Framework::Ui::AssetOperation;

// The registry times its loads from here to the end of the step, however it ends.
struct PreloadTiming {
    Framework::Ui::AddressableAssetLoader& loader;
    explicit PreloadTiming(Framework::Ui::AddressableAssetLoader& l) : loader(l) { loader.BeginPreloadTiming(); }
    ~PreloadTiming() { loader.EndPreloadTiming(); }
    // A copy would call EndPreloadTiming a second time from its own destructor.
    PreloadTiming(const PreloadTiming&) = delete;
    PreloadTiming& operator=(const PreloadTiming&) = delete;
};
}  // namespace

PreloadsStep::PreloadsStep(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                           std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::Runtime> runtime,
                           std::shared_ptr<Framework::Ui::BootHeap> bootHeap, std::shared_ptr<PreloadReport> report,
                           std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                           std::shared_ptr<BootErrorReport> errors)
    : assetLoader_(std::move(assetLoader)),
      scheduler_(std::move(scheduler)),
      runtime_(std::move(runtime)),
      bootHeap_(std::move(bootHeap)),
      report_(std::move(report)),
      loadTimeTracker_(std::move(loadTimeTracker)),
      errors_(std::move(errors)) {}

Async::Task<StepOutcome> PreloadsStep::Run(BootRun& run) {
    loadTimeTracker_->StartEvent("AssetLoad");
    // Lives in the coroutine frame, so the timing stays open across the waits below and ends at
    // either co_return or on an exception.
    PreloadTiming timing(*assetLoader_);
    const double start = scheduler_->Now().realTime;
    int frames = 0;
    float stall = 0, maxFrame = 0;
    run.screen.Status("LOAD_ASSETS");

    // Issued at once and awaited as one group.
    std::vector<AssetOperation> handles;
    for (const auto& item : BootPreloadList()) {
        const std::string key(item.key), kind(item.kind);
        // A label item goes through PreloadAssetLabel, whose handle may itself be a group; the
        // failure loop below allows for that.
        handles.push_back(item.label ? assetLoader_->PreloadAssetLabel(key, kind)
                                     : assetLoader_->PreloadAsset(key, kind));
    }
    auto all = AssetOperation::Group(handles, "Preload");
    // Full progress and completion are separate conditions: the loop also ends when the group is
    // done below 100 percent, and the wait after it covers a group at 100 percent that is not yet
    // done.
    while (all.PercentComplete() < 1 && !all.IsDone()) {
        Engine::Log::Info("Progress: " + Framework::Core::FormatArg(all.PercentComplete()).Format("F2"));
        run.screen.SetProgress(all.PercentComplete());
        co_await scheduler_->NextFrame();
        const double d = runtime_->GetTime().unscaledDeltaTime;
        ++frames;
        // A stalled frame adds its whole length, not just the part above the limit. Frames of
        // 0.016, 0.2 and 0.06 s give frames 3, stall 0.26 and maxFrame 0.2. The unscaled delta
        // keeps the game's time scale out of the figures.
        if (d > StallSeconds) stall += static_cast<float>(d);
        if (d > maxFrame) maxFrame = static_cast<float>(d);
    }
    if (!all.IsDone()) {
        std::function<bool()> done = [all] { return all.IsDone(); };
        co_await scheduler_->WaitUntil(done);
    }
    for (const auto& h : all.Members()) {
        if (!h.Failed()) continue;
        // Opens a failed group by one level, so that each failed asset inside it is reported with
        // its own exception; a plain handle is treated as a list of one.
        for (const auto& leaf : h.IsGroup() ? h.Members() : std::vector<AssetOperation>{h})
            if (leaf.Failed()) errors_->CheckError(leaf.Exception(), run.screen);
    }
    if (all.Failed()) {
        Engine::Log::Error("AssetLoad Failed");
        errors_->SendErrorLog("AssetLoad", all.ErrorMessage());
        run.screen.ShowError(BootFailure::ContentLoad);
        co_return StepOutcome::Stop;
    }
    loadTimeTracker_->EndEvent("AssetLoad");
    // The total runs from the start of the step and includes the second wait, whose frames are not
    // in the frame count, stall or longest frame.
    report_->ReportAssetLoadBreakdown(scheduler_->Now().realTime - start, frames, stall, maxFrame);
    bootHeap_->Checkpoint("AssetLoad", true);
    Engine::Log::Info("Done Preloading Assets");
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup
