/*
 * Moves the thrift shop record to and from JSON through one field list and tells whether the whole
 * offer is bought.
 */
#include "data/records/ThriftShopEventState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<ThriftShopEventState> V>
void Fields(Io&& io, V& v) {
    // Inherited from BaseSocialEventState; it has to be listed here because WriteFields and
    // ReadFields below call no base version.
    io("ActiveEventInstance", v.ActiveEventInstance);
    io("CurrentInventory", v.CurrentInventory);
    io("PurchasedItems", v.PurchasedItems);
    io("SavedItems", v.SavedItems);
    io("LastRefreshTime", v.LastRefreshTime);
    io("EventStartDate", v.EventStartDate);
    io("CurrentSeed", v.CurrentSeed);
}

}  // namespace

void ThriftShopEventState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void ThriftShopEventState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

bool ThriftShopEventState::IsAllPurchased() const {
    if (!PurchasedItems) return false;
    // Flags {true, true, false} end at the third with false; an empty list runs no step and falls
    // through to true.
    for (bool bought : *PurchasedItems)
        if (!bought) return false;
    return true;
}

}  // namespace Pebblefen::Data
