/*
 * Presents the remote-settings store as IBootSettings, so boot steps depend on that narrow
 * interface and not on the store. Deps names what the container must supply to the constructor,
 * and Interfaces the type the class is offered as.
 */
#pragma once
// The boot chain's settings, read from the one remote-settings store (the app-wide one, which
// the boot scene's container reaches).
#include <memory>

#include "platform/di/Deps.h"
#include "startup/IBootSettings.h"

namespace Pebblefen::Core {
// Declared only: a shared_ptr member needs no full type here, so includers do not pull in the
// store's header.
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Startup {

class RemoteBootSettings final : public IBootSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IBootSettings>;

    explicit RemoteBootSettings(std::shared_ptr<Core::IServerSettings> settings);

    bool IsReady() const override;
    bool FirebaseDependencyCheck() override;
    bool IdentityEnabled() override;
    bool CloudRestoreEnabled() override;
    std::string AssetVariant() override;
    std::string AssetVersion() override;
    std::string GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                     std::string_view defaultValue) override;
    float BootLoadingPriorityChance() override;
    float BootGcCollectChance() override;
    bool CheckForAssetUpdates() override;
    bool PerfMonEnabled() override;
    float PerfMonChance() override;

private:
    // The constructor refuses null, so the getters use it unchecked.
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Startup
