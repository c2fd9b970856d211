#pragma once
// The cloud-save policy's view of the remote settings: the keys it reads, and no others.
#include <string>

namespace Pebblefen::Data {

class ICloudSaveSettings {
public:
    virtual ~ICloudSaveSettings() = default;
    // "CloudSaveEnabled": cloud saving at all.
    virtual bool CloudSaveEnabled() = 0;
    // "CloudSaveIntervalMinutes": the least time between two uploads.
    virtual int CloudSaveIntervalMinutes() = 0;
    // "CloudSaveTimeoutSeconds": the storage client's retry times.
    virtual int CloudSaveTimeoutSeconds() = 0;
    // "IdentityEnabled": the check of the cloud copy before an upload, and the link prompt.
    virtual bool IdentityEnabled() = 0;
    // "CloudSavePromptTrigger": the task after which the link prompt may show.
    virtual std::string CloudSavePromptTrigger() = 0;
    // "ServerDateWarning": tell the player when the device's clock is far ahead.
    virtual bool ServerDateWarning() = 0;
};

}  // namespace Pebblefen::Data
