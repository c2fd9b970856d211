#pragma once
// Whether the cosmetic events run, as their saved records tell it: the cosmetic progression and
// the thrift shop each keep the instance they run in their record. The order rewards ask it for
// their cosmetic and thrift-shop points, the bonus-button event before it starts up. The events'
// CosmeticEventRecords serves it; while nothing is bound, neither event runs.
namespace Pebblefen::Orders {

class ICosmeticEventRecords {
public:
    virtual ~ICosmeticEventRecords() = default;
    // The cosmetic progression's record has a non-empty running instance.
    virtual bool IsCosmeticProgressionActive() const = 0;
    // The thrift shop's record has a non-empty running instance.
    virtual bool IsThriftShopActive() const = 0;
};

}  // namespace Pebblefen::Orders
