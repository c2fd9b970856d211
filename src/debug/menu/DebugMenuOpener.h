#pragma once
// Opens the debug menu with the island scene's item catalogue (made on the first opening).
#include <functional>
#include <memory>
#include <string>

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}

namespace Pebblefen::Debug {

class DebugMenuCatalog;

class DebugMenuOpener {
public:
    using CatalogFactory = std::function<std::shared_ptr<DebugMenuCatalog>()>;
    DebugMenuOpener(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                    CatalogFactory catalog)
        : signals_(std::move(signals)), runtime_(std::move(runtime)), factory_(std::move(catalog)) {}

    void Open();
    // Taps the open menu's button of that name, scrolled into view or not (scripts: a long list);
    // false when no open menu has one.
    bool Tap(const std::string& buttonName);
    const std::shared_ptr<DebugMenuCatalog>& Catalog();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Runtime> runtime_;
    CatalogFactory factory_;
    std::shared_ptr<DebugMenuCatalog> catalog_;
};

}  // namespace Pebblefen::Debug
