#pragma once
// The wallet's settings read from the game's remote settings.
#include <memory>

#include "platform/di/Deps.h"
#include "rewards/IWalletSettings.h"

namespace Pebblefen::Scripts {
class IServerSettings;
}

namespace Pebblefen::Rewards {

class WalletSettings final : public IWalletSettings {
public:
    using Interfaces = Di::Interfaces<IWalletSettings>;
    using Deps = Di::Deps<Scripts::IServerSettings>;

    explicit WalletSettings(std::shared_ptr<Scripts::IServerSettings> settings) : settings_(std::move(settings)) {}

    int StartingGemBalance() override;
    int StartingEnergyBalance() override;

private:
    std::shared_ptr<Scripts::IServerSettings> settings_;
};

}  // namespace Pebblefen::Rewards
