#pragma once
// The game's storefront has no catalog of its own to fetch again: it only logs the request.
#include "platform/di/Deps.h"
#include "shop/IStorefrontProvider.h"

namespace Pebblefen::Shop {

class StorefrontProvider final : public IStorefrontProvider {
public:
    using Interfaces = Di::Interfaces<IStorefrontProvider>;
    using Deps = Di::Deps<>;
    void UpdateCatalog() override;
};

}  // namespace Pebblefen::Shop
