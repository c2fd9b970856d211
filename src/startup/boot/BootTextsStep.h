#pragma once
// The boot screen's texts: the preloaded-asset registry is emptied (a restart starts it afresh)
// and the "BootstrapStrings" tables are loaded into the text provider. Starts the
// "NetworkCheck" mark, which the host check ends.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class BootTextsStep final : public IBootStep {
public:
    using Deps = Di::Deps<Framework::Ui::AddressableAssetLoader, Core::ILocalizedTextProvider,
                          Core::LocalizedTextLoader, Async::Scheduler, Framework::Core::LoadTimeTracker>;
    BootTextsStep(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                  std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                  std::shared_ptr<Core::LocalizedTextLoader> textLoader, std::shared_ptr<Async::Scheduler> scheduler,
                  std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "BootTexts"; }
    // Throws when the tables can't be loaded.
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader_;
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Core::LocalizedTextLoader> textLoader_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
