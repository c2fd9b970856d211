/*
 * Builds new purchase ledger rows and converts the ledger's two enums to and from text. Both enums
 * go through the same pair of templates, each with its own name table, so a new enum member needs
 * only its table entry to be written and read by name.
 */
#include "purchases/framework/PurchaseLedgerRow.h"

#include <charconv>

#include "framework/core/Guid.h"

namespace Pebblefen::Purchases {
namespace {

// A value missing from the table is written as its decimal number, so the text is never empty.
// ParseName refuses such a number, because it accepts only values the table lists: a state of 9
// becomes "9", which does not parse back.
template <class E, std::size_t N>
std::string NameOf(const std::pair<E, std::string_view> (&table)[N], E value) {
    for (const auto& [v, name] : table)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int>(value));
}

// A member name, or a decimal number that is a member's value.
template <class E, std::size_t N>
bool ParseName(const std::pair<E, std::string_view> (&table)[N], std::string_view text, E& out) {
    // Names are tried first and must match exactly, including case.
    for (const auto& [v, name] : table)
        if (name == text) {
            out = v;
            return true;
        }
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text must be one number that fits an int. "2" goes on to match Granted, while
    // "2x", " 2", an empty text and an overflowing number are refused. On each failure `out` keeps
    // its old value.
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    for (const auto& [v, name] : table)
        if (static_cast<int>(v) == number) {
            out = v;
            return true;
        }
    return false;
}

constexpr std::pair<PurchaseLedgerState, std::string_view> kStates[] = {
    {PurchaseLedgerState::Pending, "Pending"},       {PurchaseLedgerState::Failed, "Failed"},
    {PurchaseLedgerState::Granted, "Granted"},       {PurchaseLedgerState::Delivered, "Delivered"},
    {PurchaseLedgerState::Unresolved, "Unresolved"},
};

constexpr std::pair<PendingPurchaseType, std::string_view> kTypes[] = {
    {PendingPurchaseType::Sku, "Sku"},
    {PendingPurchaseType::Offer, "Offer"},
    {PendingPurchaseType::RollingOffer, "RollingOffer"},
    {PendingPurchaseType::Milestone, "Milestone"},
    {PendingPurchaseType::Promotional, "Promotional"},
};

}  // namespace

std::string ToString(PurchaseLedgerState state) { return NameOf(kStates, state); }
bool TryParse(std::string_view text, PurchaseLedgerState& out) { return ParseName(kStates, text, out); }
std::string ToString(PendingPurchaseType type) { return NameOf(kTypes, type); }
bool TryParse(std::string_view text, PendingPurchaseType& out) { return ParseName(kTypes, text, out); }

PurchaseLedgerRow PurchaseLedgerRow::Create(PendingPurchaseType type, PurchaseData::Id sku,
                                            std::optional<std::string> identifier, Time nowUtc, std::string platform,
                                            std::string version) {
    // The transaction id, rewards and later times keep their defaults, since nothing has been
    // charged yet. The row is only returned here; saving it is up to the caller.
    PurchaseLedgerRow row;
    row.Id = Framework::Core::Guid::NewGuid().ToString();
    row.State = PurchaseLedgerState::Pending;
    row.Type = type;
    row.Sku = sku;
    row.Identifier = std::move(identifier);
    row.CreatedUtc = nowUtc;
    row.Platform = std::move(platform);
    row.Version = std::move(version);
    return row;
}

}  // namespace Pebblefen::Purchases
