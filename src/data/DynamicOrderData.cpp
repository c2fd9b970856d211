/*
 * Converts the order enumerations to and from text, finds slots by id and reads the slot list from
 * data. The reader of a single slot checks its own values, and the reader of the whole record then
 * makes sure that ids are unique, which the lookups by id rely on.
 */
#include "data/DynamicOrderData.h"

#include <set>

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
// Both conversions of SlotType look only at this table, so a new enumerator needs a row here. The
// text is also the spelling that data files use.
constexpr EnumName<DynamicOrderData::SlotType> kSlotTypes[] = {
    {DynamicOrderData::SlotType::Random, "Random"},
    {DynamicOrderData::SlotType::MaxLevel, "MaxLevel"},
    {DynamicOrderData::SlotType::LowGridSpace, "LowGridSpace"},
};
constexpr EnumName<DynamicOrderData::RangeType> kRangeTypes[] = {
    {DynamicOrderData::RangeType::GoldReward, "GoldReward"},
    {DynamicOrderData::RangeType::Energy, "Energy"},
};
}  // namespace

std::string ToString(DynamicOrderData::SlotType type) {
    return EnumToText<DynamicOrderData::SlotType>(kSlotTypes, type);
}
bool TryParse(std::string_view text, DynamicOrderData::SlotType& out) {
    return EnumFromText<DynamicOrderData::SlotType>(kSlotTypes, text, out);
}
std::string ToString(DynamicOrderData::RangeType type) {
    return EnumToText<DynamicOrderData::RangeType>(kRangeTypes, type);
}
bool TryParse(std::string_view text, DynamicOrderData::RangeType& out) {
    return EnumFromText<DynamicOrderData::RangeType>(kRangeTypes, text, out);
}

const DynamicOrderData::SlotEntry* DynamicOrderData::FindSlot(std::string_view id) const {
    const int index = SlotIndex(id);
    // The pointer leads into Slots and becomes invalid when the list is changed or the object goes
    // away.
    return index < 0 ? nullptr : &Slots[static_cast<std::size_t>(index)];
}

// Compares ids exactly and returns the first match. After Read that is the only one; in data put
// together by code, a later duplicate would never be found.
int DynamicOrderData::SlotIndex(std::string_view id) const {
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].Id == id) return static_cast<int>(i);
    return -1;
}

void Read(RecordReader& r, DynamicOrderData::SlotEntry& out) {
    r.Field("Type", out.Type);
    r.Required("Id", out.Id);
    r.Field("IsSocial", out.IsSocial);
    r.Field("QueueSize", out.QueueSize);
    r.Field("EnqueueTimeInMinutes", out.EnqueueTimeInMinutes);
    r.Field("RangeType", out.RangeType);
    r.Field("Min", out.Min);
    r.Field("MinCap", out.MinCap);
    r.Field("Max", out.Max);
    r.Field("MaxCap", out.MaxCap);
    r.Field("PlayerLevelScale", out.PlayerLevelScale);
    r.Field("MaxRequirements", out.MaxRequirements);
    r.Field("NumberOfTiles", out.NumberOfTiles);
    r.Field("PossiblyFillPercentage", out.PossiblyFillPercentage);
    r.Field("GuaranteeFillPercentage", out.GuaranteeFillPercentage);
    r.Field("IsCosmeticRewardsAvailable", out.IsCosmeticRewardsAvailable);
    r.Field("CardPackRewards", out.CardPackRewards);
    r.Field("PassPoints", out.PassPoints);
    // Required only ensures that the key is there; an id written as "" gets past it and is stopped
    // here.
    if (out.Id.empty()) r.Fail("Id", "a slot needs an id");
    // Zero is allowed and is the default, so on a fresh entry this can fail only for a value that
    // was written, and the error points at that value.
    if (out.QueueSize < 0) r.Fail("QueueSize", "a slot's queue cannot be negative");
    if (out.EnqueueTimeInMinutes < 0) r.Fail("EnqueueTimeInMinutes", "a slot's refill time cannot be negative");
}

void Read(RecordReader& r, DynamicOrderData& out) {
    r.Field("OrderRefreshIntervalMinutes", out.OrderRefreshIntervalMinutes);
    r.Field("Slots", out.Slots);
    std::set<std::string> ids;
    for (const auto& slot : out.Slots)
        if (!ids.insert(slot.Id).second) r.Fail("Slots", "two slots have the id '" + slot.Id + "'");
}

}  // namespace Pebblefen::Data
