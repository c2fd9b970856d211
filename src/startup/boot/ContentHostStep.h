#pragma once
// The content host check: the list of hosts ("CdnConfig") is preloaded, this boot's host is
// chosen (CdnHostChoice) and asked for its status. No answer stops the boot on the error panel,
// whose Retry moves to the next host. Ends the "NetworkCheck" mark.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class ContentHostStep final : public IBootStep {
public:
    using Deps = Di::Deps<Framework::Ui::AddressableAssetLoader, CdnHostChoice, IRandomSource, ConnectivityCheck,
                          Async::Scheduler, Framework::Core::LoadTimeTracker>;
    ContentHostStep(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                    std::shared_ptr<CdnHostChoice> hosts, std::shared_ptr<IRandomSource> random,
                    std::shared_ptr<ConnectivityCheck> check, std::shared_ptr<Async::Scheduler> scheduler,
                    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "ContentHost"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader_;
    std::shared_ptr<CdnHostChoice> hosts_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<ConnectivityCheck> check_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
