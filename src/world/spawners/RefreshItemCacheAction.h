#pragma once
// The debug menu's "Refresh Item Cache": the island's cache goes, every entry is cleared without
// cooldown and the island asks again, so the caches are dealt afresh.
#include <memory>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::World {

class ItemCacheLocator;

class RefreshItemCacheAction final {
public:
    static constexpr const char* Label = "Refresh Item Cache";
    using Deps = Di::Deps<Di::SignalBus, ItemCacheLocator>;
    RefreshItemCacheAction(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ItemCacheLocator> locator)
        : signals_(std::move(signals)), locator_(std::move(locator)) {}

    void Invoke();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ItemCacheLocator> locator_;
};

}  // namespace Pebblefen::World
