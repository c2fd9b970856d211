#pragma once
// When the remote settings ask for it, the content catalog is updated from the content host:
// a newer catalog there is kept and laid over the shipped one, and "AssetUpdate" says so.
//
// A catalog that can't be fetched or does not read blocks nothing: the boot goes on with the
// catalog it has (the update is tried again at the next boot), and the design event "ErrorLog"
// {Reason "ContentUpdate", Message} reports the failure. The content cached so far stays until
// newer content has arrived whole (ContentDownloadStep).
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class ContentUpdateStep final : public IBootStep {
public:
    using Deps = Di::Deps<Engine::ContentSystem, IBootSettings, Framework::Core::IAnalyticsProvider,
                          Framework::Core::Versioning, Framework::Core::LoadTimeTracker, BootErrorReport>;
    ContentUpdateStep(std::shared_ptr<Engine::ContentSystem> content, std::shared_ptr<IBootSettings> serverSettings,
                      std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                      std::shared_ptr<Framework::Core::Versioning> versioning,
                      std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                      std::shared_ptr<BootErrorReport> errors);

    std::string_view Name() const override { return "ContentUpdate"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    void Report(const std::exception_ptr& failure);

    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<IBootSettings> serverSettings_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::Versioning> versioning_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
    std::shared_ptr<BootErrorReport> errors_;
};

}  // namespace Pebblefen::Startup
