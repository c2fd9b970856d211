#pragma once
// The boot screen's texts: the preloaded-asset registry is emptied (a restart starts it afresh)
// and the "BootstrapStrings" tables are loaded into the text provider. Starts the
// "NetworkCheck" mark, which the host check ends.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Boot {

class BootTextsStep final : public IBootStep {
public:
    using Deps =
        Di::Deps<Tesk::Core::System::AddressableAssetLoader, Tesk::Core::Util::Locale::ILocalizedTextProvider,
                 Tesk::Core::Util::Locale::LocalizedTextLoader, Async::Scheduler, Tesk::Core::Time::LoadTimeTracker>;
    BootTextsStep(std::shared_ptr<Tesk::Core::System::AddressableAssetLoader> assetLoader,
                  std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider,
                  std::shared_ptr<Tesk::Core::Util::Locale::LocalizedTextLoader> textLoader,
                  std::shared_ptr<Async::Scheduler> scheduler,
                  std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "BootTexts"; }
    // Throws when the tables can't be loaded.
    Async::Task<StepOutcome> Run(BootRun& run) override;

private:
    std::shared_ptr<Tesk::Core::System::AddressableAssetLoader> assetLoader_;
    std::shared_ptr<Tesk::Core::Util::Locale::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Tesk::Core::Util::Locale::LocalizedTextLoader> textLoader_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Boot
