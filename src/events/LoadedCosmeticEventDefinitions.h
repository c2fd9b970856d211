/*
 * Adapts the data loader to the read-only interface the cosmetic events use, sharing ownership so
 * the loader lives at least as long as this object.
 */
#pragma once
// The cosmetic events' definitions as the data loader read them from the content.
#include <memory>

#include "events/ICosmeticEventDefinitions.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class DataLoader;
}

namespace Pebblefen::Events {

class LoadedCosmeticEventDefinitions final : public ICosmeticEventDefinitions {
public:
    using Interfaces = Di::Interfaces<ICosmeticEventDefinitions>;
    using Deps = Di::Deps<Data::DataLoader>;
    explicit LoadedCosmeticEventDefinitions(std::shared_ptr<Data::DataLoader> loader);

    const Data::CosmeticProgressionEventData& DefaultCosmeticProgression() const override;
    const Data::ThriftShopEventData& ThriftShop() const override;
    const Data::CosmeticsData& Cosmetics() const override;

private:
    // Not null once the constructor has returned, as it throws on a null loader.
    std::shared_ptr<Data::DataLoader> loader_;
};

}  // namespace Pebblefen::Events
