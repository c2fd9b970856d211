/*
 * Holds the ledger's lookups, its claim step and its clean-up, and converts rows to and from JSON.
 * A row is found by id or claim key, its items are claimed one by one through ClaimLanding while
 * it is pending, and once delivered it stays until Prune removes it. Pointers handed out by the
 * lookups point into Rows, so they must not be kept across an append or a Prune.
 */
#include "data/records/RewardLedgerState.h"

#include <algorithm>
#include <utility>

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

// Folds only the letters A to Z, so the result does not depend on the device's locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

template <class Io, RecordJson::ConstOr<RewardLedgerRow> V>
void RowFields(Io&& io, V& v) {
    io("Id", v.Id);
    io("ClaimKeys", v.ClaimKeys);
    io("State", v.State);
    io("GrantedCount", v.GrantedCount);
    io("Reason", v.Reason);
    io("TitleKey", v.TitleKey);
    io("TitleText", v.TitleText);
    io("EventId", v.EventId);
    io("EventInstanceId", v.EventInstanceId);
    io("TransactionId", v.TransactionId);
    io("Rewards", v.Rewards);
    io("ResolvedBoxContents", v.ResolvedBoxContents);
    io("NewIndexes", v.NewIndexes);
    io("ContainerTile", v.ContainerTile);
    io("ExtraContainerTiles", v.ExtraContainerTiles);
    io("PackRewardCounts", v.PackRewardCounts);
    io("ViewType", v.ViewType);
    io("CreatedUtc", v.CreatedUtc);
    io("DeliveredUtc", v.DeliveredUtc);
    io("Recovered", v.Recovered);
    io("PresentAttempts", v.PresentAttempts);
    io("Note", v.Note);
}

template <class Io, RecordJson::ConstOr<RewardLedgerState> V>
void Fields(Io&& io, V& v) {
    io("Rows", v.Rows);
}

}  // namespace

// Found by the record writer for each row of the list.
nlohmann::json ToRecordJson(const RewardLedgerRow& row) {
    nlohmann::json out = nlohmann::json::object();
    RowFields(RecordJson::Writer(out), row);
    return out;
}
void FromRecordJson(const nlohmann::json& in, RewardLedgerRow& row) { RowFields(RecordJson::Reader(in), row); }

// A number outside the enum, as a loaded record might hold, comes out as digits: 7 gives "7",
// which TryParse does not accept back.
std::string ToString(RewardLedgerRowState state) {
    return state == RewardLedgerRowState::Delivered ? "Delivered"
           : state == RewardLedgerRowState::Pending ? "Pending"
                                                    : std::to_string(static_cast<int>(state));
}
// Matches the exact spelling; on failure `out` keeps its old value.
bool TryParse(std::string_view text, RewardLedgerRowState& out) {
    if (text == "Pending")
        out = RewardLedgerRowState::Pending;
    else if (text == "Delivered")
        out = RewardLedgerRowState::Delivered;
    else
        return false;
    return true;
}

bool RewardLedgerRow::HasClaimKey(std::string_view key) const {
    return !key.empty() && std::find(ClaimKeys.begin(), ClaimKeys.end(), key) != ClaimKeys.end();
}

RewardLedgerRow* RewardLedgerState::Find(std::string_view id) {
    // as_const picks the const overload; without it this method would call itself forever. Casting
    // const away is allowed because this object is not const.
    return const_cast<RewardLedgerRow*>(std::as_const(*this).Find(id));
}

const RewardLedgerRow* RewardLedgerState::Find(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const auto& row : Rows)
        if (EqualsIgnoringCase(row.Id, id)) return &row;
    return nullptr;
}

const RewardLedgerRow* RewardLedgerState::FindByClaimKey(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (const auto& row : Rows)
        if (row.HasClaimKey(key)) return &row;
    return nullptr;
}

bool RewardLedgerState::ClaimLanding(std::string_view rowId, int index) {
    RewardLedgerRow* row = Find(rowId);
    // GrantedCount is a high-water mark, so indexes must be claimed in rising order. From 0,
    // claiming index 2 sets it to 3, and indexes 0 and 1 are then refused.
    if (!row || !row->IsPending() || index < row->GrantedCount) return false;
    row->GrantedCount = index + 1;
    return true;
}

std::vector<RewardLedgerRow*> RewardLedgerState::Undelivered() {
    std::vector<RewardLedgerRow*> out;
    for (auto& row : Rows)
        if (row.IsPending()) out.push_back(&row);
    return out;
}

int RewardLedgerState::Prune(SaveTime nowUtc, const std::function<bool(const RewardLedgerRow&)>& keptLonger) {
    const std::size_t before = Rows.size();
    auto longer = [&](const RewardLedgerRow& r) { return keptLonger && keptLonger(r); };
    std::erase_if(Rows, [&](const RewardLedgerRow& r) {
        // Pending is tested first: an undelivered row can still hold the minimum time, and
        // subtracting that could overflow.
        return !r.IsPending() &&
               nowUtc - r.DeliveredUtc > (longer(r)
                                              ? std::chrono::duration_cast<std::chrono::milliseconds>(KeptLongerMaxAge)
                                              : std::chrono::duration_cast<std::chrono::milliseconds>(DeliveredMaxAge));
    });
    // Collects indexes into Rows, so that sorting by delivery time leaves the rows themselves in
    // place.
    std::vector<std::size_t> delivered;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (!Rows[i].IsPending() && !longer(Rows[i])) delivered.push_back(i);
    if (delivered.size() > DeliveredRetention) {
        // Newest first, so whatever lies past position 199 is surplus: of 203 deliveries,
        // positions 200 to 202 are dropped. On equal times the earlier row ranks first and is
        // kept.
        std::stable_sort(delivered.begin(), delivered.end(),
                         [&](std::size_t a, std::size_t b) { return Rows[a].DeliveredUtc > Rows[b].DeliveredUtc; });
        // Flags by row index let the kept rows be moved over in their opening order, which the
        // first-match lookups rely on. Pending and longer-kept rows are never flagged.
        std::vector<bool> drop(Rows.size(), false);
        for (std::size_t k = DeliveredRetention; k < delivered.size(); ++k) drop[delivered[k]] = true;
        std::vector<RewardLedgerRow> kept;
        kept.reserve(Rows.size());
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (!drop[i]) kept.push_back(std::move(Rows[i]));
        Rows = std::move(kept);
    }
    return static_cast<int>(before - Rows.size());
}

void RewardLedgerState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void RewardLedgerState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
