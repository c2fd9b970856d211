#pragma once
// The tip jar as the board sees it until the social features bring the real one: switched on by
// the remote "IsTipJarEnabled", never full, and filled by adding to the social currency.
#include <memory>

#include "board/ITipJar.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class TipJarStandIn final : public ITipJar {
public:
    using Interfaces = Di::Interfaces<ITipJar>;
    using Deps = Di::Deps<Core::IServerSettings, Rewards::CurrencyTracker>;
    TipJarStandIn(std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Rewards::CurrencyTracker> wallet)
        : settings_(std::move(settings)), wallet_(std::move(wallet)) {}

    bool IsActive() const override;
    bool IsComplete() const override { return false; }
    void Increment(int amount) override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
};

}  // namespace Pebblefen::Board
