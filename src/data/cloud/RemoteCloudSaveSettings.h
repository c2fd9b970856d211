#pragma once
// The cloud-save policy's settings, read from the remote settings store of the level it lives in.
#include <memory>

#include "data/cloud/ICloudSaveSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Scripts {
class IServerSettings;
}

namespace Pebblefen::Scripts::System {

class RemoteCloudSaveSettings final : public ICloudSaveSettings {
public:
    using Deps = Di::Deps<Scripts::IServerSettings>;
    using Interfaces = Di::Interfaces<ICloudSaveSettings>;
    explicit RemoteCloudSaveSettings(std::shared_ptr<Scripts::IServerSettings> settings);

    bool CloudSaveEnabled() override;
    int CloudSaveIntervalMinutes() override;
    int CloudSaveTimeoutSeconds() override;
    bool IdentityEnabled() override;
    std::string CloudSavePromptTrigger() override;
    bool ServerDateWarning() override;

private:
    std::shared_ptr<Scripts::IServerSettings> settings_;
};

}  // namespace Pebblefen::Scripts::System
