/*
 * Turns a ledger row into a field map and back, without touching the database or keeping state.
 * ToDictionary sets its fields on every call, using an empty DocumentValue for an unset text or
 * time, and FromDictionary looks fields up under the same keys, so a key renamed on one side must
 * be renamed on the other. The file-local helpers hold the rules for absent and mistyped values.
 * Expiry and the two user id keys are written here but do not come back in the row.
 */
#include "purchases/PurchaseLedgerDocument.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>

#include "board/CheckedRound.h"

namespace Pebblefen::Purchases {

using Backend::DocumentValue;
using Backend::Fields;
using Time = PurchaseLedgerRow::Time;

namespace {

DocumentValue TimeValue(Time time) {
    return DocumentValue::Time(std::chrono::system_clock::time_point(time.time_since_epoch()));
}

// Never is the row's mark for an unset time and must not be stored as a real date. ReadTime
// answers Never for a value that holds no timestamp, which closes the round trip.
DocumentValue OptionalTime(Time time) { return time == PurchaseLedgerRow::Never ? DocumentValue() : TimeValue(time); }

DocumentValue OptionalText(const std::optional<std::string>& text) {
    return text ? DocumentValue(*text) : DocumentValue();
}

DocumentValue RewardMap(const Framework::Data::LedgerReward& r) {
    return Fields{{"type", r.Type},         {"value", r.Value}, {"currency", r.Currency}, {"level", r.Level},
                  {"quantity", r.Quantity}, {"seed", r.Seed},   {"name", r.Name}};
}

DocumentValue RewardArray(const std::vector<Framework::Data::LedgerReward>& rewards) {
    DocumentValue::Array out;
    for (const auto& r : rewards) out.push_back(RewardMap(r));
    return out;
}

const DocumentValue* Find(const Fields& map, const char* name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// A stored empty text comes back as an empty string, not as none; callers that treat the two
// alike, such as ReadName, test for it themselves.
std::optional<std::string> Text(const Fields& map, const char* name) {
    const auto* v = Find(map, name);
    if (!v || !v->AsString()) return std::nullopt;
    return *v->AsString();
}

Time ReadTime(const Fields& map, const char* name) {
    const auto* v = Find(map, name);
    if (!v) return PurchaseLedgerRow::Never;
    auto t = v->AsTimestamp();
    if (!t) return PurchaseLedgerRow::Never;
    // Anything finer than a millisecond is cut off: 12.3456 s after the epoch reads as 12.345 s.
    return std::chrono::time_point_cast<std::chrono::milliseconds>(*t);
}

// Reads an enum stored by its name. Missing, empty and unknown names all give the fallback, which
// is returned itself, so whatever a failed TryParse left in out does not matter.
template <class E>
E ReadName(const Fields& map, const char* name, E fallback) {
    auto text = Text(map, name);
    E out = fallback;
    if (!text || text->empty() || !TryParse(*text, out)) return fallback;
    return out;
}

Framework::Data::LedgerReward ReadReward(const Fields& m) {
    Framework::Data::LedgerReward r;
    r.Type = Text(m, "type").value_or("");
    r.Value = Text(m, "value").value_or("");
    r.Currency = Text(m, "currency").value_or("");
    r.Level = PurchaseLedgerDocument::ReadInteger(Find(m, "level"));
    r.Quantity = PurchaseLedgerDocument::ReadInteger(Find(m, "quantity"));
    r.Seed = PurchaseLedgerDocument::ReadInteger(Find(m, "seed"));
    r.Name = Text(m, "name").value_or("");
    return r;
}

// Entries that are not maps are skipped, so the result can be shorter than the stored array and
// later rewards move up.
std::vector<Framework::Data::LedgerReward> ReadRewards(const DocumentValue* value) {
    std::vector<Framework::Data::LedgerReward> out;
    if (!value || !value->AsArray()) return out;
    for (const auto& entry : *value->AsArray())
        if (const auto* m = entry.AsMap()) out.push_back(ReadReward(*m));
    return out;
}

}  // namespace

int PurchaseLedgerDocument::ReadInteger(const DocumentValue* value) {
    if (!value) return 0;
    switch (value->GetKind()) {
        case DocumentValue::Kind::Integer: {
            const auto v = *value->AsInteger();
            // The range is checked before the cast, so 3000000000 reads 0 instead of wrapping to a
            // negative number.
            return v < INT_MIN || v > INT_MAX ? 0 : static_cast<int>(v);
        }
        // trunc runs before the rounding and leaves it no fraction to act on: 2.7 gives 2 and -2.7
        // gives -2, where rounding alone would give 3 and -3.
        case DocumentValue::Kind::Double:
            // Truncated toward zero; a value that is not finite or does not fit reads 0.
            return Board::RoundHalfEven(std::trunc(*value->AsDouble())).value_or(0);
        case DocumentValue::Kind::String: {
            const auto& text = *value->AsString();
            int out = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, out);
            // The whole text has to be the number. "12a" parses as 12 but stops before the end, so
            // it reads 0, as do "+5", " 5" and a number too large for int.
            return text.empty() || ec != std::errc() || ptr != end ? 0 : out;
        }
        default: return 0;
    }
}

Fields PurchaseLedgerDocument::ToDictionary(const PurchaseLedgerRow& row, const std::string& userId) {
    Fields out;
    out["state"] = ToString(row.State);
    out["type"] = ToString(row.Type);
    out["sku"] = ToString(row.Sku);
    out["identifier"] = OptionalText(row.Identifier);
    out["transactionId"] = OptionalText(row.TransactionId);
    out["matchRule"] = OptionalText(row.MatchRule);
    out["gemCost"] = row.GemCost;
    out["applied"] = row.Applied;
    out["deliveryAttempts"] = row.DeliveryAttempts;
    out["platform"] = row.Platform;
    out["version"] = row.Version;
    out["resolvedRewards"] = RewardArray(row.ResolvedRewards);
    DocumentValue::Array boxes;
    // A box without a list is written with an empty one, so it is read back holding an empty list.
    for (const auto& box : row.ResolvedBoxContents)
        boxes.push_back(
            Fields{{"items", RewardArray(box.Items.value_or(std::vector<Framework::Data::LedgerReward>{}))}});
    out["resolvedBoxContents"] = std::move(boxes);
    out["createdUtc"] = TimeValue(row.CreatedUtc);
    out["grantedUtc"] = OptionalTime(row.GrantedUtc);
    out["deliveredUtc"] = OptionalTime(row.DeliveredUtc);
    // Only Pending and Failed rows expire: one created on 1 March gets 31 March. For other states
    // the key is still written, with an empty value, because a merge that left it out would keep
    // the date of an earlier write.
    const bool open = row.State == PurchaseLedgerState::Pending || row.State == PurchaseLedgerState::Failed;
    out["Expiry"] = open ? TimeValue(row.CreatedUtc + std::chrono::days(OpenRowTtlDays)) : DocumentValue();
    // The rule is matched by its beginning, so longer rules starting with the tag count too; a row
    // without a rule is not adopted.
    const bool adopted = row.MatchRule && row.MatchRule->starts_with(ServerTagRule);
    out[adopted ? "recoveredBy" : "userId"] = userId;
    return out;
}

PurchaseLedgerRow PurchaseLedgerDocument::FromDictionary(const std::string& id, const Fields& map) {
    PurchaseLedgerRow row;
    row.Id = id;
    // An unreadable state becomes Pending, which ToDictionary counts as open and gives an expiry.
    row.State = ReadName(map, "state", PurchaseLedgerState::Pending);
    row.Type = ReadName(map, "type", PendingPurchaseType::Promotional);
    row.Sku = ReadName(map, "sku", PurchaseData::Id::None);
    row.Identifier = Text(map, "identifier");
    row.TransactionId = Text(map, "transactionId");
    row.MatchRule = Text(map, "matchRule");
    row.Platform = Text(map, "platform").value_or("");
    row.Version = Text(map, "version").value_or("");
    row.GemCost = ReadInteger(Find(map, "gemCost"));
    row.DeliveryAttempts = ReadInteger(Find(map, "deliveryAttempts"));
    const auto* applied = Find(map, "applied");
    // AsBool yields an optional, so the comparison with true is needed: a bare test would take a
    // stored false as applied.
    row.Applied = applied && applied->AsBool() == true;
    row.CreatedUtc = ReadTime(map, "createdUtc");
    row.GrantedUtc = ReadTime(map, "grantedUtc");
    row.DeliveredUtc = ReadTime(map, "deliveredUtc");
    row.ResolvedRewards = ReadRewards(Find(map, "resolvedRewards"));
    if (const auto* boxes = Find(map, "resolvedBoxContents"); boxes && boxes->AsArray()) {
        for (const auto& entry : *boxes->AsArray()) {
            const auto* m = entry.AsMap();
            // An entry that is not a map is dropped, while a map without items still adds an empty
            // box.
            if (!m) continue;
            Framework::Data::LedgerRewardList list;
            list.Items = ReadRewards(Find(*m, "items"));
            row.ResolvedBoxContents.push_back(std::move(list));
        }
    }
    return row;
}

// Looks at "userId" alone; a document that holds only "recoveredBy" answers none.
std::optional<std::string> PurchaseLedgerDocument::OwnerUserId(const Fields& map) { return Text(map, "userId"); }

}  // namespace Pebblefen::Purchases
