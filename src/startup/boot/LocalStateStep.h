#pragma once
// The boot's first step: the screen shows the last known player id, a pending local data reset
// is finished, the build number is read (the version label shows it) and cached content is
// purged when this is a new build.
#include <memory>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"
#include "startup/boot/IBootStep.h"

namespace Pebblefen::Startup {

class LocalStateStep final : public IBootStep {
public:
    using Deps = Di::Deps<Engine::Preferences, Framework::Data::IFileIO, Framework::Core::Versioning,
                          Engine::ContentSystem, Framework::Core::LoadTimeTracker>;
    LocalStateStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Framework::Data::IFileIO> fileIO,
                   std::shared_ptr<Framework::Core::Versioning> versioning,
                   std::shared_ptr<Engine::ContentSystem> content,
                   std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker);

    std::string_view Name() const override { return "LocalState"; }
    Async::Task<StepOutcome> Run(BootRun& run) override;

    // A build other than the last run's (or a first launch): the cached catalogs and content go.
    // Failures only warn; the new version is recorded either way.
    void ClearStaleAssetCacheOnBuildChange();

private:
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Framework::Core::Versioning> versioning_;
    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker_;
};

}  // namespace Pebblefen::Startup
