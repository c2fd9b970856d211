#pragma once
// What the remote commands read of the remote settings.
namespace Pebblefen::Data {

class IRemoteCommandSettings {
public:
    virtual ~IRemoteCommandSettings() = default;
    // True once the remote settings have been activated (from the first fetch attempt on).
    virtual bool IsReady() const = 0;
    // "RemoteCommands": the commands are applied at all.
    virtual bool RemoteCommands() = 0;
};

}  // namespace Pebblefen::Data
