/*
 * Adapts the server settings to IWalletSettings, so code that needs the starting balances can
 * depend on that interface alone.
 */
#pragma once
// The wallet's settings read from the game's remote settings.
#include <memory>

#include "platform/di/Deps.h"
#include "rewards/IWalletSettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class WalletSettings final : public IWalletSettings {
public:
    using Interfaces = Di::Interfaces<IWalletSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;

    // Must not be null: both getters dereference it without a check.
    explicit WalletSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    int StartingGemBalance() override;
    int StartingEnergyBalance() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Rewards
