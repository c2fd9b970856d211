#pragma once
// The remote settings the order rewards read for the cosmetic events' points.
#include <string>

namespace Pebblefen::Orders {

class IOrderRewardsSettings {
public:
    virtual ~IOrderRewardsSettings() = default;
    // Cosmetic-progression points per gold of an order ("CosmeticProgressionPointMultiplier", 0.82).
    virtual float CosmeticProgressionPointMultiplier() = 0;
    // The fraction a running bonus-button event adds to them ("BonusButtonEventPercentage", 0.5).
    virtual float BonusButtonEventPercentage() = 0;
    // The thrift shop's currency; orders pay thrift-shop points only when it is
    // "ThriftShopPoints" ("ThriftShopCurrency").
    virtual std::string ThriftShopCurrency() = 0;
    // Thrift-shop points per gold of an order ("ThriftShopPointMultiplier", 0.68).
    virtual float ThriftShopPointMultiplier() = 0;
    // End-of-content event points per gold of an order ("EndgamePointMultiplier", 0.55).
    virtual float EndgamePointMultiplier() { return 0.55f; }
};

}  // namespace Pebblefen::Orders
