#pragma once
// The account commands' remote settings, read from the game's settings store.
#include <memory>

#include "accounts/IAccountSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}

namespace Pebblefen::Accounts {

class RemoteAccountSettings final : public IAccountSettings {
public:
    using Interfaces = Di::Interfaces<IAccountSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit RemoteAccountSettings(std::shared_ptr<Core::IServerSettings> store) : store_(std::move(store)) {}

    bool IsEmailLinkEnabled() override;

private:
    std::shared_ptr<Core::IServerSettings> store_;
};

}  // namespace Pebblefen::Accounts
