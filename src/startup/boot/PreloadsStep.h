#pragma once
// The boot preloads (ui/BootPreloadList.cpp): issued at once as one group into the preloaded-
// asset registry and awaited together, while the frame pacing is measured for the load report.
// A failed preload shows its code in the status line; a failed group stops the boot on the
// error panel and sends the design event "ErrorLog" {Reason "AssetLoad"}.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class PreloadsStep final : public IBootStep {
public:
    // A frame longer than this counts as a stall.
    static constexpr double StallSeconds = 0.05;

    using Deps = Di::Deps<Framework::Ui::AddressableAssetLoader, Async::Scheduler, Engine::Runtime,
                          Framework::Ui::BootHeap, PreloadReport, Framework::Core::LoadTimeTracker, BootErrorReport>;
    PreloadsStep(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                 std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::Runtime> runtime,
                 std::shared_ptr<Framework::Ui::BootHeap> bootHeap, std::shared_ptr<PreloadReport> report,
                 std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                 std::shared_ptr<BootErrorReport> errors);

    std::string_view Name() const override { return "Preloads"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Framework::Ui::BootHeap> bootHeap_;
    std::shared_ptr<PreloadReport> report_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<BootErrorReport> errors_;
};

}  // namespace Pebblefen::Startup
