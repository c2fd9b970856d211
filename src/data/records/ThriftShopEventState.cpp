#include "data/records/ThriftShopEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void ThriftShopEventState::WriteFields(nlohmann::json& out) const {
    Put(out, "ActiveEventInstance", ActiveEventInstance);
    Put(out, "CurrentInventory", CurrentInventory);
    Put(out, "PurchasedItems", PurchasedItems);
    Put(out, "SavedItems", SavedItems);
    Put(out, "LastRefreshTime", LastRefreshTime);
    Put(out, "EventStartDate", EventStartDate);
    Put(out, "CurrentSeed", CurrentSeed);
}

void ThriftShopEventState::ReadFields(const nlohmann::json& in) {
    Get(in, "ActiveEventInstance", ActiveEventInstance);
    Get(in, "CurrentInventory", CurrentInventory);
    Get(in, "PurchasedItems", PurchasedItems);
    Get(in, "SavedItems", SavedItems);
    Get(in, "LastRefreshTime", LastRefreshTime);
    Get(in, "EventStartDate", EventStartDate);
    Get(in, "CurrentSeed", CurrentSeed);
}

}  // namespace Pebblefen::Scripts::Data

namespace Pebblefen::Scripts::Data {

bool ThriftShopEventState::IsAllPurchased() const {
    if (!PurchasedItems) return false;
    for (bool bought : *PurchasedItems)
        if (!bought) return false;
    return true;
}

}  // namespace Pebblefen::Scripts::Data
