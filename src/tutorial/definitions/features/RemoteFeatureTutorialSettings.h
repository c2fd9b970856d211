/*
 * Declares the adapter that lets feature tutorials ask for typed settings without knowing the
 * store or its string keys. Callers hold the interface, and the getters pass each question on to
 * the one shared store.
 */
#pragma once
// The feature tutorials' settings, read from the game's remote settings.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/definitions/features/IFeatureTutorialSettings.h"

namespace Pebblefen::Core {
// A forward declaration is enough for a shared pointer member; the .cpp includes the full type.
class IServerSettings;
}

namespace Pebblefen::Tutorial {

class RemoteFeatureTutorialSettings final : public IFeatureTutorialSettings {
public:
    using Interfaces = Di::Interfaces<IFeatureTutorialSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit RemoteFeatureTutorialSettings(std::shared_ptr<Core::IServerSettings> store);

    bool AutomaticRetirement() override;
    int EnergyBoostUnlockLevel() override;
    int EnergyBoostUnlockLevel2() override;
    bool IsPowerMergeEnabled() override;
    bool IsSocialEnabled() override;

private:
    std::shared_ptr<Core::IServerSettings> store_;
};

}  // namespace Pebblefen::Tutorial
