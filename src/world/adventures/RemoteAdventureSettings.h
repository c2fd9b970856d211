/*
 * Adapts the server settings store to the narrow interface the tracker depends on, keeping no
 * value of its own.
 */
#pragma once
// The adventure tracker's remote settings over the settings store.
#include <memory>

#include "platform/di/Deps.h"
#include "world/adventures/IAdventureSettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}

namespace Pebblefen::World {

class RemoteAdventureSettings final : public IAdventureSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IAdventureSettings>;
    // The store must not be null: both methods dereference it without a check.
    explicit RemoteAdventureSettings(std::shared_ptr<Core::IServerSettings> settings)
        : settings_(std::move(settings)) {}

    bool IsReady() override;
    std::string AdventuresVariant() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::World
