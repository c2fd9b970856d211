#pragma once
// The reward history's own log: what the player received that no ledger records (items bought,
// board events, support gifts, grants from a few sources), oldest first, at most 100 entries of
// at most 14 days. Grants from one source within 5 seconds of each other share an entry. Slot 0.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "framework/data/LedgerReward.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

// Saved as its number.
enum class RewardHistoryKind : int { Received = 0, Opened = 1, MergedInto = 2, Sold = 3, SupportGift = 4 };

struct RewardHistoryEntry {
    using SaveTime = Framework::Data::SaveTime;

    SaveTime Utc = SaveTime::min();      // when the entry was made: its time and its age
    SaveTime LastUtc = SaveTime::min();  // when the last reward joined it
    RewardHistoryKind Kind = RewardHistoryKind::Received;
    std::string Source;  // "Board", "Support", "Shop", "TipJar", "Event:<id>" or a recorded reason
    std::vector<Framework::Data::LedgerReward> Rewards;
    bool operator==(const RewardHistoryEntry&) const = default;
};

class RewardHistoryState final : public Framework::Data::SaveData {
public:
    using SaveTime = Framework::Data::SaveTime;

    static constexpr std::size_t MaxEntries = 100;
    static constexpr std::chrono::hours MaxAge{24 * 14};
    static constexpr std::chrono::seconds CoalesceWindow{5};

    std::vector<RewardHistoryEntry> Entries;

    // Joins the last entry when it has the same kind and source and its last reward came less
    // than 5 s ago; otherwise a new entry. Then prunes.
    void Add(RewardHistoryKind kind, const std::string& source, Framework::Data::LedgerReward reward, SaveTime nowUtc);
    // Drops entries older than 14 days, then all but the 100 newest. The number dropped.
    int Prune(SaveTime nowUtc);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const RewardHistoryState&) const = default;
};

}  // namespace Pebblefen::Data
