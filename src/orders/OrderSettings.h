/*
 * Gives the order code its switches, triggers and weights through an interface, with the settings
 * service hidden behind it. The object holds no state but that service, so its getters can be
 * called in any order.
 */
#pragma once
// The order road's settings read from the game's remote settings.
#include <memory>

#include "orders/IOrderSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Orders {

class OrderSettings final : public IOrderSettings {
public:
    using Interfaces = Di::Interfaces<IOrderSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    // Must be given a service: the getters use the pointer without a null check.
    explicit OrderSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    std::string DynamicOrderRequirementWeights() override;
    bool IsSocialEnabled() override;
    std::string DynamicOrdersTaskTrigger() override;
    std::string SocialFeedOrderTrigger() override;
    bool IsOrderErrorPanicEnabled() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Orders
