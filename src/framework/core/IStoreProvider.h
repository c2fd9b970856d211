#pragma once
// The app store layer as the core services hold it. The core services start nothing of it: the
// purchase pipeline starts the store itself once the world is set up.
namespace Pebblefen::Framework::Core {

class IStoreProvider {
public:
    virtual ~IStoreProvider() = default;
    // Connects and fetches the products and unfinished orders (once; later calls do nothing).
    virtual void Init() = 0;
    // The store's products have been fetched with their local prices.
    virtual bool IsCatalogReady() const = 0;
};

}  // namespace Pebblefen::Framework::Core
