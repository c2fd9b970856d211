#pragma once
// Downloads what the "Preload" group is missing from the content host, showing the progress in
// megabytes (refreshed when the fraction grows by more than 5 %). A failed download stops the
// boot on the error panel, "the game's content could not be downloaded".
//
// When this boot took a newer catalog and its content does not arrive or does not verify, the
// newer catalog is dropped (the next boot tries it again), the failure goes to analytics as
// "ErrorLog" {Reason "ContentDownload", Message}, and the boot goes on with the shipped catalog
// and the content cached for it, downloading what that still lacks.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class ContentDownloadStep final : public IBootStep {
public:
    static constexpr const char* Group = "Preload";
    static constexpr float ProgressRefreshGrowth = 1.05f;

    using Deps = Di::Deps<Engine::ContentSystem, Core::ILocalizedTextProvider, Async::Scheduler,
                          Framework::Core::LoadTimeTracker, BootErrorReport>;
    ContentDownloadStep(std::shared_ptr<Engine::ContentSystem> content,
                        std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                        std::shared_ptr<Async::Scheduler> scheduler,
                        std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                        std::shared_ptr<BootErrorReport> errors);

    std::string_view Name() const override { return "ContentDownload"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    // Downloads the group with the catalog in use; the failure, empty for none.
    Async::Task<std::string> Download(BootRun& run);

    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<BootErrorReport> errors_;
};

}  // namespace Pebblefen::Startup
