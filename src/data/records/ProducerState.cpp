/*
 * Gives a new producer its starting state and compares two states by value. The comparison and its
 * two list helpers name their fields one by one, so a field added to these types counts towards
 * equality only once it is added here too.
 */
#include "data/records/ProducerState.h"

namespace Pebblefen::Data {
namespace {

bool SameRecharge(const std::vector<ProducerData::RequiredRechargeItem>& a,
                  const std::vector<ProducerData::RequiredRechargeItem>& b) {
    if (a.size() != b.size()) return false;
    // Order matters: the same items in another order make the lists unequal.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Type != b[i].Type || a[i].Level != b[i].Level) return false;
    return true;
}

bool SameItems(const std::vector<ProducerData::ProducedItem>& a, const std::vector<ProducerData::ProducedItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.Type != y.Type || x.Level != y.Level || x.Amount != y.Amount || x.Currency != y.Currency ||
            x.CurrencyAmount != y.CurrencyAmount || x.Weight != y.Weight || x.Seed != y.Seed ||
            x.IsTrapped != y.IsTrapped || x.IsBoxed != y.IsBoxed)
            return false;
    }
    return true;
}

}  // namespace

// A Capacity of 5 with no recharge items and no need for power gives Supply 5; with either, 0. An
// UnlockCost of 0 gives None, not the default Unlocked.
ProducerState::ProducerState(const ProducerData& data)
    : Supply(!data.RequiredRechargeItems.empty() || data.IsPowered ? 0 : data.Capacity),
      UnlockStatus(data.UnlockCost > 0 ? UnlockStatusType::Locked : UnlockStatusType::None),
      RequiredRechargeItems(data.RequiredRechargeItems) {}

bool ProducerState::operator==(const ProducerState& o) const {
    if (SelectorState.has_value() != o.SelectorState.has_value()) return false;
    // Both sides are present or both absent by now, so dereferencing the other one is valid.
    if (SelectorState && !SameItems(*SelectorState, *o.SelectorState)) return false;
    return Supply == o.Supply && LastRechargeStartTime == o.LastRechargeStartTime && UnlockStatus == o.UnlockStatus &&
           UnlockStartTime == o.UnlockStartTime && ForageCount == o.ForageCount &&
           SameRecharge(RequiredRechargeItems, o.RequiredRechargeItems) && PowerLevel == o.PowerLevel && Seed == o.Seed;
}

}  // namespace Pebblefen::Data
