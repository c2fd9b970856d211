#pragma once
// What the cosmetic events read of the remote settings, with the in-code defaults of the
// settings file: the task after which each event may start, the exchange rate of leftover
// progression points, the thrift shop's restock interval and currency, and the social switch.
#include <string>

namespace Pebblefen::Events {

class ICosmeticEventSettings {
public:
    virtual ~ICosmeticEventSettings() = default;
    virtual std::string CosmeticProgressionEventTrigger() = 0;
    virtual float CosmeticProgressionPointConversion() = 0;
    virtual std::string ThriftShopEventTrigger() = 0;
    virtual int ThriftShopRefreshIntervalHours() = 0;
    virtual std::string ThriftShopCurrency() = 0;
    virtual bool IsSocialEnabled() = 0;
};

}  // namespace Pebblefen::Events
