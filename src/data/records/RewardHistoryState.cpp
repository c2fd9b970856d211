/*
 * Keeps the log of received rewards within its limits and turns it to and from JSON. Add joins the
 * last entry or appends a new one, and both paths end in Prune.
 */
#include "data/records/RewardHistoryState.h"

#include <algorithm>
#include <utility>

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<RewardHistoryEntry> V>
void EntryFields(Io&& io, V& v) {
    io("Utc", v.Utc);
    io("LastUtc", v.LastUtc);
    io("Kind", v.Kind);
    io("Source", v.Source);
    io("Rewards", v.Rewards);
}

template <class Io, RecordJson::ConstOr<RewardHistoryState> V>
void Fields(Io&& io, V& v) {
    io("Entries", v.Entries);
}

}  // namespace

// Found by the record writer for each entry of the log.
nlohmann::json ToRecordJson(const RewardHistoryEntry& entry) {
    nlohmann::json out = nlohmann::json::object();
    EntryFields(RecordJson::Writer(out), entry);
    return out;
}
void FromRecordJson(const nlohmann::json& in, RewardHistoryEntry& entry) { EntryFields(RecordJson::Reader(in), entry); }

void RewardHistoryState::Add(RewardHistoryKind kind, const std::string& source, Framework::Data::LedgerReward reward,
                             SaveTime nowUtc) {
    if (!Entries.empty()) {
        RewardHistoryEntry& last = Entries.back();
        // A LastUtc at the minimum means no join time is known, so the entry's own time stands in;
        // subtracting the minimum from now could overflow.
        const SaveTime reference = last.LastUtc == SaveTime::min() ? last.Utc : last.LastUtc;
        // The window slides: rewards at 0, 4 and 8 s share one entry, while a gap of exactly 5 s
        // starts another.
        if (last.Kind == kind && last.Source == source && nowUtc - reference < CoalesceWindow) {
            last.Rewards.push_back(std::move(reward));
            last.LastUtc = nowUtc;
            Prune(nowUtc);
            return;
        }
    }
    Entries.push_back({nowUtc, nowUtc, kind, source, {std::move(reward)}});
    Prune(nowUtc);
}

int RewardHistoryState::Prune(SaveTime nowUtc) {
    const std::size_t before = Entries.size();
    // Age counts from the first reward, so later joins do not extend an entry's life.
    std::erase_if(Entries, [&](const RewardHistoryEntry& e) { return nowUtc - e.Utc > MaxAge; });
    if (Entries.size() > MaxEntries) {
        // A device clock set back can leave entries out of time order, so they are sorted before
        // the oldest are cut from the front: with 103 entries, the first 3 go.
        std::stable_sort(Entries.begin(), Entries.end(),
                         [](const RewardHistoryEntry& a, const RewardHistoryEntry& b) { return a.Utc < b.Utc; });
        Entries.erase(Entries.begin(), Entries.end() - static_cast<std::ptrdiff_t>(MaxEntries));
    }
    return static_cast<int>(before - Entries.size());
}

void RewardHistoryState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void RewardHistoryState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
