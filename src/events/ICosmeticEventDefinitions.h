#pragma once
// The definitions the cosmetic events read: the default cosmetic progression configuration, the
// thrift shop's configuration and the catalogue of cosmetics.
#include "data/CosmeticsData.h"
#include "data/LiveEventData.h"

namespace Pebblefen::Events {

class ICosmeticEventDefinitions {
public:
    virtual ~ICosmeticEventDefinitions() = default;
    virtual const Data::CosmeticProgressionEventData& DefaultCosmeticProgression() const = 0;
    virtual const Data::ThriftShopEventData& ThriftShop() const = 0;
    virtual const Data::CosmeticsData& Cosmetics() const = 0;
};

}  // namespace Pebblefen::Events
