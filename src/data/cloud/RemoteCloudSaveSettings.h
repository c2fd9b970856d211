#pragma once
// The cloud-save policy's settings, read from the remote settings store of the level it lives in.
#include <memory>

#include "data/cloud/ICloudSaveSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Data {

class RemoteCloudSaveSettings final : public ICloudSaveSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<ICloudSaveSettings>;
    explicit RemoteCloudSaveSettings(std::shared_ptr<Core::IServerSettings> settings);

    bool CloudSaveEnabled() override;
    int CloudSaveIntervalMinutes() override;
    int CloudSaveTimeoutSeconds() override;
    bool IdentityEnabled() override;
    std::string CloudSavePromptTrigger() override;
    bool ServerDateWarning() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Data
