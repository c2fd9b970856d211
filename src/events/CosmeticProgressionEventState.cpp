/*
 * Saves and loads the event's record as JSON and answers what has been bought from its per-level
 * flags. Writing and reading go through one shared field list, so the two cannot drift apart.
 */
#include "events/CosmeticProgressionEventState.h"

#include <typeinfo>

#include "data/records/RecordJson.h"
#include "framework/data/RecordType.h"

namespace Pebblefen::Events {

namespace {

// The record's files keep this name wherever the type moves.
const bool kNameRegistered = [] {
    // Runs during static initialisation; the constant exists only to trigger the call.
    Framework::Data::RegisterSaveTypeName(typeid(CosmeticProgressionEventState),
                                          "Pebblefen.Scripts.Data.CosmeticProgressionEventState");
    return true;
}();

// The record is const when writing and mutable when reading, hence the template. A new saved field
// needs a line here to be kept.
template <class Io, Data::RecordJson::ConstOr<CosmeticProgressionEventState> V>
void Fields(Io&& io, V& v) {
    io("ActiveEventInstance", v.ActiveEventInstance);
    io("BoughtItems", v.BoughtItems);
    io("IsIntroduced", v.IsIntroduced);
}

}  // namespace

void CosmeticProgressionEventState::WriteFields(nlohmann::json& out) const {
    Fields(Data::RecordJson::Writer(out), *this);
}

void CosmeticProgressionEventState::ReadFields(const nlohmann::json& in) {
    Fields(Data::RecordJson::Reader(in), *this);
}

bool CosmeticProgressionEventState::IsAllBought(int level) const {
    auto it = BoughtItems.find(level);
    if (it == BoughtItems.end()) return false;
    for (bool bought : it->second)
        if (!bought) return false;
    return true;
}

// The range is tested before the cast, since a negative position would become a huge unsigned
// index.
bool CosmeticProgressionEventState::IsBought(int level, int item) const {
    auto it = BoughtItems.find(level);
    if (it == BoughtItems.end() || item < 0 || item >= static_cast<int>(it->second.size())) return false;
    return it->second[static_cast<std::size_t>(item)];
}

}  // namespace Pebblefen::Events
