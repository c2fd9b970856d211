#pragma once
// The world loader's settings, read from the one remote-settings store (the preload scene's own,
// which its container binds).
#include <memory>

#include "platform/di/Deps.h"
#include "startup/IWorldLoadSettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Startup {

class RemoteWorldLoadSettings final : public IWorldLoadSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IWorldLoadSettings>;

    explicit RemoteWorldLoadSettings(std::shared_ptr<Core::IServerSettings> settings);

    bool IsReady() const override;
    bool PerfMonEnabled() override;
    float PerfMonChance() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Startup
