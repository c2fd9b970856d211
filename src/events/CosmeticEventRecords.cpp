/*
 * Answers whether each cosmetic event runs by reading its saved record on every call, with no
 * cached answer to keep in step; both queries share one test.
 */
#include "events/CosmeticEventRecords.h"

#include "data/records/ThriftShopEventState.h"
#include "events/CosmeticProgressionEventState.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Events {

namespace {

// An instance id that is present but empty counts as not running, just like an absent one.
template <class Record>
bool Runs(Framework::Data::ISaveManager<Record>& record) {
    const auto& instance = record.Data().ActiveEventInstance;
    return instance.has_value() && !instance->empty();
}

}  // namespace

// Both records are required, as the queries dereference them directly.
CosmeticEventRecords::CosmeticEventRecords(
    std::shared_ptr<Framework::Data::ISaveManager<CosmeticProgressionEventState>> progression,
    std::shared_ptr<Framework::Data::ISaveManager<Data::ThriftShopEventState>> thriftShop)
    : progression_(std::move(progression)), thriftShop_(std::move(thriftShop)) {}

bool CosmeticEventRecords::IsCosmeticProgressionActive() const { return Runs(*progression_); }

bool CosmeticEventRecords::IsThriftShopActive() const { return Runs(*thriftShop_); }

}  // namespace Pebblefen::Events
