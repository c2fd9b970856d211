/*
 * Puts the reward settings behind an interface, so code that computes rewards can depend on that
 * port instead of the settings service. The container builds the class from the one dependency
 * named in Deps.
 */
#pragma once
// The order rewards' settings read from the game's remote settings.
#include <memory>

#include "orders/IOrderRewardsSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
// Declared only, since just the .cpp calls into it.
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Orders {

class OrderRewardsSettings final : public IOrderRewardsSettings {
public:
    using Interfaces = Di::Interfaces<IOrderRewardsSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit OrderRewardsSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    float CosmeticProgressionPointMultiplier() override;
    float BonusButtonEventPercentage() override;
    std::string ThriftShopCurrency() override;
    float ThriftShopPointMultiplier() override;
    float EndgamePointMultiplier() override;

private:
    // Shared ownership keeps the service alive as long as this object.
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Orders
