#pragma once
// Opens the debug menu with the game scene's item catalogue (made on the first opening).
#include <functional>
#include <memory>

namespace Di {
class SignalBus;
}

namespace Pebblefen::Debug {

class DebugMenuCatalog;

class DebugMenuOpener {
public:
    using CatalogFactory = std::function<std::shared_ptr<DebugMenuCatalog>()>;
    DebugMenuOpener(std::shared_ptr<Di::SignalBus> signals, CatalogFactory catalog)
        : signals_(std::move(signals)), factory_(std::move(catalog)) {}

    void Open();
    const std::shared_ptr<DebugMenuCatalog>& Catalog();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    CatalogFactory factory_;
    std::shared_ptr<DebugMenuCatalog> catalog_;
};

}  // namespace Pebblefen::Debug
