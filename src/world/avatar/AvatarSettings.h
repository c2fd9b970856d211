/*
 * Gives avatar code two named settings as plain text, so it needs neither the store's type nor its
 * keys.
 */
#pragma once
// The fox's remote settings over the settings store.
#include <memory>

#include "platform/di/Deps.h"
#include "world/avatar/IAvatarSettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}

namespace Pebblefen::World {

class AvatarSettings final : public IAvatarSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IAvatarSettings>;
    explicit AvatarSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    std::string MovementType() override;
    std::string ShowOnScreenStick() override;

private:
    // Shared ownership keeps the store alive as long as this adapter; nothing read from it is kept
    // here.
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::World
