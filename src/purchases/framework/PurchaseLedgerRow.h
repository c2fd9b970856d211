#pragma once
// One row of the purchase ledger: a purchase attempt from the moment before the store is asked
// to charge the player until its goods have been shown. Every step a row takes is saved before
// the next begins, so a row found at start tells what is still owed:
//
//   Pending ──failed at the store──▶ Failed ──a delivery matches it──▶ Pending (reopened)
//   Pending ──delivery matched, goods resolved──▶ Granted ──reward view closed──▶ Delivered
//   Pending ──delivery matched, goods unknown──▶ Unresolved (parked for support)
//
// The frozen rewards (`ResolvedRewards`, `ResolvedBoxContents`) are rolled once, before the row
// is saved Granted; a replay grants exactly those.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/ISaveData.h"
#include "framework/data/LedgerReward.h"
#include "purchases/framework/PurchaseData.h"

namespace Pebblefen::Purchases {

enum class PurchaseLedgerState : std::int32_t { Pending = 0, Failed = 1, Granted = 2, Delivered = 3, Unresolved = 4 };

// What kind of goods a purchase buys.
enum class PendingPurchaseType : std::int32_t {
    Sku = 0,           // a currency pack of a shop: "Shop:{building}|{category tag}|{product}"
    Offer = 1,         // a pack offer or an entry of a choice or guaranteed-shard offer: the pack id
    RollingOffer = 2,  // an entry of a rolling offer: the pack id
    Milestone = 3,     // a premium track of an event pass: "{event}|{track}"
    Promotional = 4,   // delivered by the store with no row on this device; resolved into another kind
};

std::string ToString(PurchaseLedgerState state);
bool TryParse(std::string_view text, PurchaseLedgerState& out);
std::string ToString(PendingPurchaseType type);
bool TryParse(std::string_view text, PendingPurchaseType& out);

// How a row was found for its store delivery, or made without one.
namespace MatchRules {
inline constexpr const char* Tag = "Tag";
inline constexpr const char* ServerTag = "ServerTag";
inline constexpr const char* NewestPending = "NewestPending";
inline constexpr const char* Promotional = "Promotional";
inline constexpr const char* Local = "Local";
inline constexpr const char* MigratedPending = "MigratedPending";
inline constexpr const char* ReopenedFailedSuffix = "+ReopenedFailed";
}  // namespace MatchRules

struct PurchaseLedgerRow {
    using Time = Framework::Data::SaveTime;
    static constexpr Time Never = Time{};  // the default date-time: not reached yet

    std::string Id;
    PurchaseLedgerState State = PurchaseLedgerState::Pending;
    PurchaseData::Id Sku = PurchaseData::Id::None;
    PendingPurchaseType Type = PendingPurchaseType::Sku;
    std::optional<std::string> Identifier;
    std::optional<std::string> TransactionId;
    std::vector<Framework::Data::LedgerReward> ResolvedRewards;
    std::vector<Framework::Data::LedgerRewardList> ResolvedBoxContents;
    int GemCost = 0;
    bool Applied = false;
    Time CreatedUtc = Never;
    Time GrantedUtc = Never;
    Time DeliveredUtc = Never;
    std::string Platform;
    std::string Version;
    std::optional<std::string> MirroredState;
    std::optional<std::string> MatchRule;
    int DeliveryAttempts = 0;

    bool IsPending() const { return State == PurchaseLedgerState::Pending; }
    bool IsSettled() const {
        return State == PurchaseLedgerState::Granted || State == PurchaseLedgerState::Delivered ||
               State == PurchaseLedgerState::Unresolved;
    }

    // A new Pending row under a fresh lower-case GUID.
    static PurchaseLedgerRow Create(PendingPurchaseType type, PurchaseData::Id sku,
                                    std::optional<std::string> identifier, Time nowUtc, std::string platform,
                                    std::string version);

    bool operator==(const PurchaseLedgerRow&) const = default;
};

}  // namespace Pebblefen::Purchases
