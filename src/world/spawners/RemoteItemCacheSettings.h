/*
 * Lets the item cache code read its three values through IItemCacheSettings without knowing the
 * settings store behind them.
 */
#pragma once
// The item caches' remote settings over the settings store.
#include <memory>

#include "platform/di/Deps.h"
#include "world/spawners/IItemCacheSettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}

namespace Pebblefen::World {

class RemoteItemCacheSettings final : public IItemCacheSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IItemCacheSettings>;
    // The store must not be null, as every getter uses it without a check. No value is copied
    // here, so a change in the store shows at the next call.
    explicit RemoteItemCacheSettings(std::shared_ptr<Core::IServerSettings> settings)
        : settings_(std::move(settings)) {}

    bool ItemCachesEnabled() override;
    int ItemCachesMinCompletedIslands() override;
    int ItemCacheCooldownInMinutes() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::World
