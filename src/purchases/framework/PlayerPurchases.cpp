/*
 * Reads and writes the player's purchase record as JSON and answers questions about it: what was
 * bought, what was spent lately, and which ledger row belongs to a purchase. The maps and lists
 * are optional, so a field absent from a file stays absent until an accessor such as Rows() or
 * Status() creates it empty. The non-const queries go through those accessors; the const ones test
 * the optional themselves. Ledger lookups hand out pointers into the ledger vector, so they must
 * not be kept across an insertion or PruneLedger.
 */
#include "purchases/framework/PlayerPurchases.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>

#include "data/records/RecordJson.h"
#include "framework/data/RecordType.h"

namespace Pebblefen::Purchases {

namespace RJ = Data::RecordJson;
using Framework::Data::SaveFormatError;

namespace {

// The record's files keep the name it has always had.
const bool kNamed = [] {
    // Runs while static objects are initialized, and the bool exists to give the call a variable
    // to initialize. The files are tied to SavedName and not to the C++ type's name, so the class
    // can be renamed, but a changed SavedName no longer matches existing files.
    Framework::Data::RegisterSaveTypeName(typeid(PlayerPurchases), PlayerPurchases::SavedName);
    return true;
}();

// The sizes are compared first because std::equal walks b for as many characters as a has. The
// casts matter too: std::tolower is undefined for a negative char.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Fractional and signed: 36 hours give 1.5, and a `to` earlier than `from` gives a negative
// number.
double DaysBetween(PlayerPurchases::Time from, PlayerPurchases::Time to) {
    return std::chrono::duration<double, std::ratio<86400>>(to - from).count();
}

}  // namespace

nlohmann::json ToRecordJson(const PendingPurchase& p) {
    nlohmann::json out = nlohmann::json::object();
    RJ::Put(out, "Type", p.Type);
    RJ::Put(out, "Sku", p.Sku);
    RJ::Put(out, "Identifier", p.Identifier);
    RJ::Put(out, "PurchaseDate", p.PurchaseDate);
    return out;
}

void FromRecordJson(const nlohmann::json& in, PendingPurchase& p) {
    RJ::Get(in, "Type", p.Type);
    RJ::Get(in, "Sku", p.Sku);
    RJ::Get(in, "Identifier", p.Identifier);
    RJ::Get(in, "PurchaseDate", p.PurchaseDate);
}

namespace {
// One field list serves both directions: ToRecordJson passes a writer with a const row,
// FromRecordJson a reader with a mutable one. A field added here is therefore saved and loaded
// under the same name, while changing a name in quotes loses touch with the rows already saved.
template <class Io, RJ::ConstOr<PurchaseLedgerRow> V>
void RowFields(Io&& io, V& v) {
    io("Id", v.Id);
    io("State", v.State);
    io("Sku", v.Sku);
    io("Type", v.Type);
    io("Identifier", v.Identifier);
    io("TransactionId", v.TransactionId);
    io("ResolvedRewards", v.ResolvedRewards);
    io("ResolvedBoxContents", v.ResolvedBoxContents);
    io("GemCost", v.GemCost);
    io("Applied", v.Applied);
    io("CreatedUtc", v.CreatedUtc);
    io("GrantedUtc", v.GrantedUtc);
    io("DeliveredUtc", v.DeliveredUtc);
    io("Platform", v.Platform);
    io("Version", v.Version);
    io("MirroredState", v.MirroredState);
    io("MatchRule", v.MatchRule);
    io("DeliveryAttempts", v.DeliveryAttempts);
}
}  // namespace

nlohmann::json ToRecordJson(const PurchaseLedgerRow& row) {
    nlohmann::json out = nlohmann::json::object();
    RowFields(RJ::Writer(out), row);
    return out;
}

void FromRecordJson(const nlohmann::json& in, PurchaseLedgerRow& row) {
    RJ::Reader reader(in);
    RowFields(reader, row);
    // A list written as null reads as empty.
    for (auto& list : row.ResolvedBoxContents)
        if (!list.Items) list.Items.emplace();
}

// "Transactions" values: the product's number as the game writes it, or its name as some
// older files hold it. An entry that names no product is dropped (it was never a paid product).
void WriteTransactions(nlohmann::json& out, const std::optional<std::map<std::string, PurchaseData::Id>>& map) {
    RJ::Put(out, "Transactions", map);
}

// A missing field leaves the map as the caller set it, and null makes it absent. Entries are
// gathered in a local map that replaces the old one at the end, so a throw halfway leaves the
// caller's map unchanged.
void ReadTransactions(const nlohmann::json& in, std::optional<std::map<std::string, PurchaseData::Id>>& map) {
    auto it = in.find("Transactions");
    if (it == in.end()) return;
    if (it->is_null()) {
        map.reset();
        return;
    }
    if (!it->is_object()) throw SaveFormatError("Field 'Transactions': expected a mapping");
    std::map<std::string, PurchaseData::Id> out;
    for (const auto& [key, value] : it->items()) {
        PurchaseData::Id id = PurchaseData::Id::None;
        if (value.is_number_integer()) {
            id = static_cast<PurchaseData::Id>(value.get<int>());
        } else if (value.is_string()) {
            // Text may be a name such as "NoAds" or a listed number in digits. Other text skips
            // this one entry, while a value that is neither integer nor text fails the whole read.
            if (!TryParse(value.get<std::string>(), id)) continue;
        } else {
            throw SaveFormatError("Field 'Transactions': expected products");
        }
        out[key] = id;
    }
    map = std::move(out);
}

// "LtvHistory": an object keyed by the purchase time in milliseconds of universal time.
void WriteLtv(nlohmann::json& out, const std::optional<std::map<PlayerPurchases::Time, float>>& map) {
    // Absent is written as null and an empty map as an empty object, so ReadLtv can restore the
    // same state.
    if (!map) {
        out["LtvHistory"] = nullptr;
        return;
    }
    nlohmann::json items = nlohmann::json::object();
    // JSON keys are text, so a purchase 1500 ms after the epoch is stored under "1500". Purchases
    // with the same time share one entry in the map.
    for (const auto& [time, value] : *map) items[std::to_string(time.time_since_epoch().count())] = value;
    out["LtvHistory"] = std::move(items);
}

// Follows the same rules as ReadTransactions for a missing or null field, but is stricter with
// entries: one bad key or value fails the read and nothing is skipped.
void ReadLtv(const nlohmann::json& in, std::optional<std::map<PlayerPurchases::Time, float>>& map) {
    auto it = in.find("LtvHistory");
    if (it == in.end()) return;
    if (it->is_null()) {
        map.reset();
        return;
    }
    if (!it->is_object()) throw SaveFormatError("Field 'LtvHistory': expected a mapping");
    std::map<PlayerPurchases::Time, float> out;
    for (const auto& [key, value] : it->items()) {
        long long ms = 0;
        const char* end = key.data() + key.size();
        auto [ptr, ec] = std::from_chars(key.data(), end, ms);
        // from_chars stops at the first character it can't use, so "1500x" yields 1500 with ptr
        // short of the end. Comparing ptr with end is what rejects such a key.
        if (key.empty() || ec != std::errc() || ptr != end || !value.is_number())
            throw SaveFormatError("Field 'LtvHistory': expected times in milliseconds with dollar values");
        out[PlayerPurchases::Time(std::chrono::milliseconds(ms))] = value.get<float>();
    }
    map = std::move(out);
}

void PlayerPurchases::WriteFields(nlohmann::json& out) const {
    RJ::Put(out, "PurchaseStatus", PurchaseStatus);
    WriteTransactions(out, Transactions);
    WriteLtv(out, LtvHistory);
    RJ::Put(out, "PendingPurchases", PendingPurchases);
    RJ::Put(out, "Ledger", Ledger);
}

// The resets come before the reads because a new record starts with empty containers, and
// ReadTransactions and ReadLtv return without touching their map when the field is missing.
// Without them, old contents would survive a load.
void PlayerPurchases::ReadFields(const nlohmann::json& in) {
    // A file without a field keeps it absent, as the old game's did; the readers create it.
    PurchaseStatus.reset();
    Transactions.reset();
    LtvHistory.reset();
    PendingPurchases.reset();
    Ledger.reset();
    RJ::Get(in, "PurchaseStatus", PurchaseStatus);
    ReadTransactions(in, Transactions);
    ReadLtv(in, LtvHistory);
    RJ::Get(in, "PendingPurchases", PendingPurchases);
    RJ::Get(in, "Ledger", Ledger);
}

// This and the four accessors below create the container on first use, so callers can insert
// without a check. Calling one turns an absent field into an empty one, which also changes what is
// written on the next save.
std::map<PurchaseData::Id, bool>& PlayerPurchases::Status() {
    if (!PurchaseStatus) PurchaseStatus.emplace();
    return *PurchaseStatus;
}
std::map<std::string, PurchaseData::Id>& PlayerPurchases::TransactionMap() {
    if (!Transactions) Transactions.emplace();
    return *Transactions;
}
std::map<PlayerPurchases::Time, float>& PlayerPurchases::Ltv() {
    if (!LtvHistory) LtvHistory.emplace();
    return *LtvHistory;
}
std::vector<PendingPurchase>& PlayerPurchases::Pending() {
    if (!PendingPurchases) PendingPurchases.emplace();
    return *PendingPurchases;
}
std::vector<PurchaseLedgerRow>& PlayerPurchases::Rows() {
    if (!Ledger) Ledger.emplace();
    return *Ledger;
}

// Being const, this can't go through Status(), and an absent map means not purchased. An entry
// that holds false counts as not purchased too.
bool PlayerPurchases::HasPurchasedItem(PurchaseData::Id id) const {
    if (!PurchaseStatus) return false;
    auto it = PurchaseStatus->find(id);
    return it != PurchaseStatus->end() && it->second;
}

void PlayerPurchases::PurchasedItem(PurchaseData::Id id) { Status()[id] = true; }

bool PlayerPurchases::HasPurchasedAnyItem() const { return PurchaseStatus && !PurchaseStatus->empty(); }

// The limit itself is excluded: with days = 7, a purchase 6.5 days old counts and one exactly 7
// days old doesn't. Times later than nowUtc give a negative age and are counted.
float PlayerPurchases::CalculateRollingLtv(double days, Time nowUtc) const {
    if (!LtvHistory) return 0;
    float sum = 0;
    for (const auto& [time, value] : *LtvHistory)
        if (DaysBetween(time, nowUtc) < days) sum += value;
    return sum;
}

PurchaseLedgerRow* PlayerPurchases::FindLedgerRow(std::string_view id) {
    auto& rows = Rows();
    if (id.empty()) return nullptr;
    for (auto& row : rows)
        if (SameIgnoringCase(row.Id, id)) return &row;
    return nullptr;
}

// Unlike FindLedgerRow this compares letter case, and a Pending row with the same transaction is
// passed over unless IsSettled accepts it.
PurchaseLedgerRow* PlayerPurchases::FindSettledLedgerRow(std::string_view transactionId) {
    auto& rows = Rows();
    if (transactionId.empty()) return nullptr;
    for (auto& row : rows)
        if (row.IsSettled() && row.TransactionId && *row.TransactionId == transactionId) return &row;
    return nullptr;
}

// The strict comparison keeps the earlier row in the ledger when two creation times are equal.
// Null means that the product has no Pending row.
PurchaseLedgerRow* PlayerPurchases::NewestPendingLedgerRow(PurchaseData::Id sku) {
    PurchaseLedgerRow* newest = nullptr;
    for (auto& row : Rows())
        if (row.IsPending() && row.Sku == sku && (!newest || row.CreatedUtc > newest->CreatedUtc)) newest = &row;
    return newest;
}

// Both records are asked, since a transaction may be in the transaction map without a settled
// ledger row. An empty id is never treated as delivered.
bool PlayerPurchases::HasDeliveredTransaction(std::string_view transactionId) {
    if (transactionId.empty()) return false;
    if (FindSettledLedgerRow(transactionId)) return true;
    return TransactionMap().contains(std::string(transactionId));
}

// The stable sort keeps ledger order among equal grant times. The pointers allow a row's state to
// be changed in place, but adding or pruning rows while walking the result would leave them
// dangling.
std::vector<PurchaseLedgerRow*> PlayerPurchases::UndeliveredGrants() {
    std::vector<PurchaseLedgerRow*> granted;
    for (auto& row : Rows())
        if (row.State == PurchaseLedgerState::Granted) granted.push_back(&row);
    std::stable_sort(granted.begin(), granted.end(), [](const PurchaseLedgerRow* a, const PurchaseLedgerRow* b) {
        return a->GrantedUtc < b->GrantedUtc;
    });
    return granted;
}

// Failed rows are aged by creation time, and one exactly 30 days old stays. They are erased first,
// so the row indexes collected afterwards remain valid until the ledger is rebuilt.
int PlayerPurchases::PruneLedger(Time nowUtc) {
    auto& rows = Rows();
    const auto before = rows.size();
    std::erase_if(rows, [&](const PurchaseLedgerRow& row) {
        return row.State == PurchaseLedgerState::Failed && DaysBetween(row.CreatedUtc, nowUtc) > FailedRowRetentionDays;
    });
    // The Delivered rows, newest delivery first; those past the newest 200 go.
    std::vector<std::size_t> delivered;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].State == PurchaseLedgerState::Delivered) delivered.push_back(i);
    if (delivered.size() > static_cast<std::size_t>(DeliveredRowRetention)) {
        std::stable_sort(delivered.begin(), delivered.end(),
                         [&](std::size_t a, std::size_t b) { return rows[a].DeliveredUtc > rows[b].DeliveredUtc; });
        std::vector<bool> drop(rows.size(), false);
        // With 203 Delivered rows, sorted positions 200 to 202 are marked and three rows go.
        // Marking by index lets the rebuild below keep the surviving rows in their ledger order
        // rather than in delivery order.
        for (std::size_t k = DeliveredRowRetention; k < delivered.size(); ++k) drop[delivered[k]] = true;
        std::vector<PurchaseLedgerRow> kept;
        kept.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!drop[i]) kept.push_back(std::move(rows[i]));
        rows = std::move(kept);
    }
    return static_cast<int>(before - rows.size());
}

}  // namespace Pebblefen::Purchases
