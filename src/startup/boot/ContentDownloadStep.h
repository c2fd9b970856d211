#pragma once
// Downloads what the "Preload" group is missing from the content host, showing the progress in
// megabytes (refreshed when the fraction grows by more than 5 %). A failed download stops the
// boot on the error panel.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/IBootStep.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class ContentSystem;
}
namespace Tesk::Core::Time {
class LoadTimeTracker;
}
namespace Tesk::Core::Util::Locale {
class ILocalizedTextProvider;
}

namespace Pebblefen::Boot {

class BootErrorReport;

class ContentDownloadStep final : public IBootStep {
public:
    static constexpr const char* Group = "Preload";
    static constexpr float ProgressRefreshGrowth = 1.05f;

    using Deps = Di::Deps<Engine::ContentSystem, Tesk::Core::Util::Locale::ILocalizedTextProvider, Async::Scheduler,
                          Tesk::Core::Time::LoadTimeTracker, BootErrorReport>;
    ContentDownloadStep(std::shared_ptr<Engine::ContentSystem> content,
                        std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider,
                        std::shared_ptr<Async::Scheduler> scheduler,
                        std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker,
                        std::shared_ptr<BootErrorReport> errors);

    std::string_view Name() const override { return "ContentDownload"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<BootErrorReport> errors_;
};

}  // namespace Pebblefen::Boot
