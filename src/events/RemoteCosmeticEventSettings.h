/*
 * Turns the text-keyed settings store into typed getters, so the cosmetic events depend on neither
 * the keys nor the store itself.
 */
#pragma once
// The cosmetic events' settings read from the remote settings store.
#include <memory>

#include "events/ICosmeticEventSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}

namespace Pebblefen::Events {

class RemoteCosmeticEventSettings final : public ICosmeticEventSettings {
public:
    using Interfaces = Di::Interfaces<ICosmeticEventSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit RemoteCosmeticEventSettings(std::shared_ptr<Core::IServerSettings> settings);

    std::string CosmeticProgressionEventTrigger() override;
    float CosmeticProgressionPointConversion() override;
    std::string ThriftShopEventTrigger() override;
    int ThriftShopRefreshIntervalHours() override;
    std::string ThriftShopCurrency() override;
    bool IsSocialEnabled() override;

private:
    // Shared, so the store outlives this object's calls; the constructor throws rather than leave
    // it null.
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Events
