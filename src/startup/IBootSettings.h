#pragma once
// The boot chain's view of the remote settings: the keys it reads, and no others.
#include <string>
#include <string_view>

namespace Pebblefen::Startup {

class IBootSettings {
public:
    virtual ~IBootSettings() = default;

    // True from the remote settings' first activation on (whether or not that fetch reached
    // the server): the boot chain waits for it.
    virtual bool IsReady() const = 0;
    // "FirebaseDependencyCheck": check the backend SDK's dependencies after the wait.
    virtual bool FirebaseDependencyCheck() = 0;
    // "IdentityEnabled": a changed signed-in identity deletes the local saves, and a newer or
    // forced cloud save is restored.
    virtual bool IdentityEnabled() = 0;
    // "CloudRestoreEnabled": offer a restore archive that support prepared.
    virtual bool CloudRestoreEnabled() = 0;
    // "AssetVariant" and "AssetVersion": version lists, read with GetSettingForVersion.
    virtual std::string AssetVariant() = 0;
    virtual std::string AssetVersion() = 0;
    // The value for playerVersion in a version list ("1.0.0:0,2.0.0:9"); defaultValue when the
    // list is empty, has no such version or does not parse. Never throws.
    virtual std::string GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                             std::string_view defaultValue) = 0;
    // "BootLoadingPriorityChance" and "BootGcCollectChance", chances in [0, 1].
    virtual float BootLoadingPriorityChance() = 0;
    virtual float BootGcCollectChance() = 0;
    // "CheckForAssetUpdates": look for newer remote content.
    virtual bool CheckForAssetUpdates() = 0;
    // "PerfMonEnabled" and "PerfMonChance": whether this launch reports its boot times.
    virtual bool PerfMonEnabled() = 0;
    virtual float PerfMonChance() = 0;
};

}  // namespace Pebblefen::Startup
