/*
 * Saves and loads the offer record through one shared field list, so writing and reading cannot
 * drift apart. The record's type name is registered during static initialization, with no call
 * needed from elsewhere.
 */
#include "shop/OfferSaveData.h"

#include <typeindex>

#include "data/records/RecordJson.h"
#include "framework/data/RecordType.h"

namespace Pebblefen::Shop {

namespace {

using Data::RecordJson::ConstOr;

// V is const when writing and mutable when reading. The quoted names are the keys in the saved
// data: a renamed key no longer matches older files, and a member left out here is neither saved
// nor loaded.
template <class Io, ConstOr<OfferSaveData> V>
void Fields(Io&& io, V& v) {
    io("PurchasedOfferIds", v.PurchasedOfferIds);
    io("PurchasedOfferCounts", v.PurchasedOfferCounts);
    io("OfferEndDate", v.OfferEndDate);
    io("ActiveOfferIds", v.ActiveOfferIds);
    io("OfferStartDate", v.OfferStartDate);
    io("ShownOfferIds", v.ShownOfferIds);
    io("ForcedOfferIds", v.ForcedOfferIds);
    io("RollingOfferActiveId", v.RollingOfferActiveId);
    io("RollingOfferUnlockIndex", v.RollingOfferUnlockIndex);
    io("RollingOfferStartDate", v.RollingOfferStartDate);
    io("RollingOfferUnlockAnimationShown", v.RollingOfferUnlockAnimationShown);
    io("GuaranteedShardCandidates", v.GuaranteedShardCandidates);
}

// The name the record's files carry, fixed whatever the type's place in the code.
const bool kRegistered = [] {
    Framework::Data::RegisterSaveTypeName(std::type_index(typeid(OfferSaveData)), "TeskCore.Data.OfferSaveData");
    return true;
}();

}  // namespace

void OfferSaveData::WriteFields(nlohmann::json& out) const { Fields(Data::RecordJson::Writer(out), *this); }
void OfferSaveData::ReadFields(const nlohmann::json& in) { Fields(Data::RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Shop
