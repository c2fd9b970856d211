/*
 * Saves and loads the research record through one shared field list, and answers whether an item
 * or a tome is in its lists.
 */
#include "data/records/ResearchState.h"

#include <algorithm>

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<ResearchState> V>
void Fields(Io&& io, V& v) {
    io("ActiveTier", v.ActiveTier);
    io("CurrentProgress", v.CurrentProgress);
    io("Completed", v.Completed);
    io("UnlockedTomes", v.UnlockedTomes);
    io("CompletedTomes", v.CompletedTomes);
    io("ResearchBalance", v.ResearchBalance);
}

}  // namespace

// Compares whole names, case included, from the front of the list; an empty list gives false.
bool ResearchState::IsResearched(const std::string& item) const {
    return std::find(Completed.begin(), Completed.end(), item) != Completed.end();
}

// A tome listed twice still gives a plain true. Looks at tomes received, not those completed.
bool ResearchState::HasTome(const std::string& tome) const {
    return std::find(UnlockedTomes.begin(), UnlockedTomes.end(), tome) != UnlockedTomes.end();
}

void ResearchState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void ResearchState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
