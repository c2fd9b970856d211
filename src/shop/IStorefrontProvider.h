#pragma once
// Told after a pack was applied, so that a storefront can fetch its catalog again.
namespace Pebblefen::Shop {

class IStorefrontProvider {
public:
    virtual ~IStorefrontProvider() = default;
    virtual void UpdateCatalog() = 0;
};

}  // namespace Pebblefen::Shop
