#pragma once
// The boot's first step: the screen shows the last known player id, a pending local data reset
// is finished, the build number is read (the version label shows it) and cached content is
// purged when this is a new build.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Boot {

class LocalStateStep final : public IBootStep {
public:
    using Deps = Di::Deps<Engine::Preferences, Tesk::Core::Save::IFileIO, Tesk::Core::System::Versioning,
                          Engine::ContentSystem, Tesk::Core::Time::LoadTimeTracker>;
    LocalStateStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO,
                   std::shared_ptr<Tesk::Core::System::Versioning> versioning,
                   std::shared_ptr<Engine::ContentSystem> content,
                   std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "LocalState"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

    // A build other than the last run's (or a first launch): the cached catalogs and content go.
    // Failures only warn; the new version is recorded either way.
    void ClearStaleAssetCacheOnBuildChange();

private:
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Tesk::Core::Save::IFileIO> fileIO_;
    std::shared_ptr<Tesk::Core::System::Versioning> versioning_;
    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Boot
