#pragma once
// The reward ledger: one row per reward set shown in a reward popup, so that each set is granted
// once per claim key and each of its items at most once, across restarts. Rows are appended in
// the order they are opened. Slot 0.
//
// A claim key is known while its row exists: pending rows stay until delivered; delivered rows
// stay 14 days after delivery, and only the 200 most recently delivered.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/LedgerReward.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

enum class RewardLedgerRowState : int { Pending = 0, Delivered = 1 };

std::string ToString(RewardLedgerRowState state);
bool TryParse(std::string_view text, RewardLedgerRowState& out);

struct RewardLedgerRow {
    using SaveTime = Framework::Data::SaveTime;

    std::string Id;                      // a new lower-case hyphenated id; found ignoring case
    std::vector<std::string> ClaimKeys;  // never empty once open: a set without keys has its Id
    RewardLedgerRowState State = RewardLedgerRowState::Pending;
    int GrantedCount = 0;  // landings below this index are never granted again
    std::string Reason;
    std::string TitleKey;
    std::string TitleText;  // used when TitleKey is empty
    std::string EventId;
    std::string EventInstanceId;
    std::string TransactionId;  // the caller's, or the row's Id when it gave none
    std::vector<Framework::Data::LedgerReward> Rewards;
    // The k-th random reward box among Rewards (boxes counted alone, from 0): its rolled contents.
    std::vector<Framework::Data::LedgerRewardList> ResolvedBoxContents;
    std::optional<std::vector<int>> NewIndexes;
    std::optional<std::string> ContainerTile;  // "PackCrystalBall:1"
    std::optional<std::vector<std::string>> ExtraContainerTiles;
    std::optional<std::vector<int>> PackRewardCounts;
    std::optional<std::string> ViewType;  // none for the multi-reward popup
    SaveTime CreatedUtc = SaveTime::min();
    SaveTime DeliveredUtc = SaveTime::min();
    bool Recovered = false;  // granted on a recovery path, or replayed after a restart
    int PresentAttempts = 0;
    std::string Note;  // "PresentFailed" when the ledger gave up on the row

    bool IsPending() const { return State == RewardLedgerRowState::Pending; }
    // False for an empty key; otherwise exact membership.
    bool HasClaimKey(std::string_view key) const;
    bool operator==(const RewardLedgerRow&) const = default;
};

class RewardLedgerState final : public Framework::Data::SaveData {
public:
    using SaveTime = Framework::Data::SaveTime;

    static constexpr std::size_t DeliveredRetention = 200;
    static constexpr int MaxPresentAttempts = 3;
    static constexpr const char* PresentFailedNote = "PresentFailed";
    static constexpr std::chrono::hours DeliveredMaxAge{24 * 14};
    // Rows the owner keeps longer (a ranked event's tiers and rank, which its recovery looks for
    // up to 30 days past the event's end): 45 days, outside the count of 200.
    static constexpr std::chrono::hours KeptLongerMaxAge{24 * 45};

    std::vector<RewardLedgerRow> Rows;

    // The first row whose Id equals `id` ignoring case; null for an empty id.
    RewardLedgerRow* Find(std::string_view id);
    const RewardLedgerRow* Find(std::string_view id) const;
    // The first row holding the key; null for an empty key.
    const RewardLedgerRow* FindByClaimKey(std::string_view key) const;
    bool HasClaim(std::string_view key) const { return FindByClaimKey(key) != nullptr; }
    // True when the item at `index` of that pending row is to be granted now (and counts it);
    // false for a missing or delivered row, or an index already granted.
    bool ClaimLanding(std::string_view rowId, int index);
    // The pending rows, in row order.
    std::vector<RewardLedgerRow*> Undelivered();
    // Drops delivered rows older than 14 days, then all but the 200 newest deliveries; pending
    // rows stay. Rows `keptLonger` picks stay 45 days and are not counted among the 200. The
    // number of rows removed.
    int Prune(SaveTime nowUtc, const std::function<bool(const RewardLedgerRow&)>& keptLonger = {});

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const RewardLedgerState&) const = default;
};

}  // namespace Pebblefen::Data
