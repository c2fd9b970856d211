#pragma once
// The remote commands' settings over the remote settings store, through the framework's view of
// it (the game's store view sits above the data layer): readiness, and the "RemoteCommands" flag
// read with the remote settings' own reading of a boolean text.
#include <memory>

#include "data/command/IRemoteCommandSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Data {

class RemoteCommandSettings final : public IRemoteCommandSettings {
public:
    static constexpr const char* RemoteCommandsKey = "RemoteCommands";

    using Interfaces = Di::Interfaces<IRemoteCommandSettings>;
    using Deps = Di::Deps<Framework::Core::ICoreServerSettings>;
    explicit RemoteCommandSettings(std::shared_ptr<Framework::Core::ICoreServerSettings> store);

    bool IsReady() const override;
    // A text that is no boolean reads as off (and is logged).
    bool RemoteCommands() override;

private:
    std::shared_ptr<Framework::Core::ICoreServerSettings> store_;
};

}  // namespace Pebblefen::Data
