/*
 * Splits the interface between two objects: starting the store goes to the purchase command, while
 * readiness is read from Purchases on each call and not cached.
 */
#pragma once
// The store layer under the core services' IStoreProvider.
#include <memory>

#include "framework/core/IStoreProvider.h"
#include "platform/di/Deps.h"
#include "purchases/framework/PurchaseProductCommand.h"
#include "purchases/framework/Purchases.h"

namespace Pebblefen::Purchases {

class StoreProvider final : public Framework::Core::IStoreProvider {
public:
    using Interfaces = Di::Interfaces<Framework::Core::IStoreProvider>;
    using Deps = Di::Deps<Purchases, IPurchaseProductCommand>;
    StoreProvider(std::shared_ptr<Purchases> purchases, std::shared_ptr<IPurchaseProductCommand> command)
        : purchases_(std::move(purchases)), command_(std::move(command)) {}

    // Says nothing about the catalog on return; callers ask IsCatalogReady.
    void Init() override { command_->InitStore(); }
    bool IsCatalogReady() const override { return purchases_->IsCatalogReady(); }

private:
    // Held as the concrete class, since Purchases declares IsCatalogReady itself and not as an
    // override.
    std::shared_ptr<Purchases> purchases_;
    std::shared_ptr<IPurchaseProductCommand> command_;
};

}  // namespace Pebblefen::Purchases
