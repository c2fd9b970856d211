/*
 * Turns "RandomShard" pack lines into "Shard" lines that name a real shard id, reading the saved
 * candidates, the shard progress and the current collection, and writing to none of them.
 * Resolve() passes each such line to ResolveItem(), which settles on a candidate list, drops the
 * shards already collected, narrows the rest to those that finish a set and lets Pick() draw one.
 * A list computed on the way is not stored here, so a later call may work from a different one.
 * The public checks on candidate lists can be called on their own and change nothing.
 */
#include "shop/RandomShardResolver.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "data/CollectionData.h"
#include "data/records/CollectionState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/IShards.h"
#include "shop/OfferSaveData.h"

namespace Pebblefen::Shop {

namespace {

// The whole text has to be a number: "3" reads, while "", "3 " and "3x" do not. On "3x" out has
// already become 3 when false is returned, so a caller with a default has to set it again.
bool ReadInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

RandomShardResolver::RandomShardResolver(std::shared_ptr<OfferRecord> offers, std::shared_ptr<Rewards::IShards> shards,
                                         std::shared_ptr<Rewards::ICollectionResolver> collections,
                                         Di::Optional<Engine::IRandomSource> random)
    : offers_(std::move(offers)),
      shards_(std::move(shards)),
      collections_(std::move(collections)),
      random_(std::move(random)) {}

// The result indexes a list of count entries, so count must be at least 1. The standard
// distribution includes both its bounds, hence n - 1; a count of 0 would give it the invalid range
// 0 to -1. The fallback generator starts from a fixed seed, so its sequence repeats from one
// instance to the next.
std::size_t RandomShardResolver::Pick(std::size_t count) {
    const int n = static_cast<int>(count);
    return static_cast<std::size_t>(random_ ? random_->Range(0, n)
                                            : std::uniform_int_distribution<int>(0, n - 1)(fallback_));
}

std::vector<Data::CurrencyPackItem> RandomShardResolver::Resolve(const std::string& packId,
                                                                 const std::vector<Data::CurrencyPackItem>& items,
                                                                 bool generateIfMissing) {
    std::vector<Data::CurrencyPackItem> out;
    for (const auto& item : items) {
        if (item.CurrencyType != "RandomShard") {
            out.push_back(item);
        } else if (auto resolved = ResolveItem(packId, item, generateIfMissing)) {
            out.push_back(std::move(*resolved));
        }
    }
    return out;
}

std::optional<Data::CurrencyPackItem> RandomShardResolver::ResolveItem(const std::string& packId,
                                                                       const Data::CurrencyPackItem& item,
                                                                       bool generateIfMissing) {
    std::vector<std::string> candidates;
    // The saved list is used whole or not at all: one id that the current shards do not include
    // discards it. Shards already collected do not disqualify it here, since the pool below
    // filters them out.
    const auto& saved = offers_->Data().GuaranteedShardCandidates;
    if (auto it = saved.find(packId); it != saved.end() && CandidatesResolveInCurrentCollection(it->second)) {
        candidates = it->second;
    } else if (!generateIfMissing) {
        Engine::Log::Error("[RandomShardResolver] No valid shard candidates for pack '" + packId +
                           "' in the active collection.");
        return std::nullopt;
    } else {
        candidates = ComputeCandidates(&item);
        // Empty when the rarity does not read, no collection is current, no uncollected shard of
        // that rarity is left, or the line asks for 0 candidates or fewer.
        if (candidates.empty()) {
            Engine::Log::Error("[RandomShardResolver] Could not compute shard candidates for pack '" + packId + "'.");
            return std::nullopt;
        }
    }

    std::vector<std::string> pool;
    for (const auto& id : candidates)
        if (!shards_->IsCollected(id)) pool.push_back(id);
    // Reached when every candidate has been collected since the list was saved. The recomputation
    // runs even when generateIfMissing is false, because that flag only governs a missing or
    // outdated list. Candidates cannot be empty at this point, so the fallback to them guarantees
    // Pick() at least one entry.
    if (pool.empty()) {
        pool = ComputeCandidates(&item);
        Engine::Log::Warning("[RandomShardResolver] All saved shard candidates for pack '" + packId +
                             "' are already collected; recomputed " + std::to_string(pool.size()) + ".");
        if (pool.empty()) pool = candidates;  // a duplicate, rather than nothing
    }

    // A shard that finishes its set shuts out the others: from a pool of A, B and C where only B
    // completes a set, B is certain to be drawn. With A and B both completing, the draw is between
    // those two.
    std::vector<std::string> completing;
    for (const auto& id : pool)
        if (CompletesSet(id)) completing.push_back(id);
    const auto& from = completing.empty() ? pool : completing;

    Data::CurrencyPackItem shard;
    shard.CurrencyType = "Shard";
    shard.CurrencyDetail = from[Pick(from.size())];
    // The amount carries over from the random line; its secondary detail, the number of candidates
    // wanted, does not.
    shard.Value = item.Value;
    return shard;
}

std::vector<std::string> RandomShardResolver::ComputeCandidates(const Data::CurrencyPackItem* item) const {
    // CurrencyDetail holds the rarity and must read as a number; CurrencyDetailSecondary holds how
    // many candidates to list and may be absent.
    int rarity = 0;
    const Data::CollectionData* collection = collections_->Current();
    if (!item || !ReadInt(item->CurrencyDetail, rarity) || !collection) return {};
    int wanted = kDefaultCandidateCount;
    // Set again on failure because a partly numeric text such as "5x" leaves 5 behind in wanted.
    if (!ReadInt(item->CurrencyDetailSecondary, wanted)) wanted = kDefaultCandidateCount;
    // Clamped before the cast, since a negative count would become a huge unsigned one. A target
    // of 0 falls through to an empty list.
    const auto target = static_cast<std::size_t>(std::max(0, wanted));

    // One set with its uncollected shards of the asked rarity. Remaining counts the missing shards
    // of every rarity, so it can exceed the number listed in shards.
    struct SetGroup {
        std::string id;
        std::vector<std::string> shards;
        int progress = 0;
        int remaining = 0;
        bool canComplete = false;
        bool used = false;
    };
    std::vector<SetGroup> sets;
    for (const auto& shard : shards_->GetUncollectedShards(rarity)) {
        const std::string setId = Data::CollectionState::GetSetId(shard.Id);
        auto it = std::find_if(sets.begin(), sets.end(), [&setId](const SetGroup& g) { return g.id == setId; });
        if (it == sets.end()) {
            sets.push_back({setId, {}, 0, 0, false, false});
            it = sets.end() - 1;
        }
        it->shards.push_back(shard.Id);
    }
    for (auto& g : sets) {
        g.progress = shards_->GetSetProgress(g.id);
        const Data::CollectionSetData* set = collection->FindSet(g.id);
        // A set of 9 with 8 collected has 1 remaining and can be completed by the single shard
        // listed for it.
        g.remaining = (set ? static_cast<int>(set->Shards.size()) : 0) - g.progress;
        g.canComplete = g.remaining == 1;
    }
    // Fewest missing first; on a tie, the set with more collected: 7 of 9 comes before 3 of 5,
    // both lacking 2. The stable sort leaves full ties in the order in which the shards were
    // listed.
    std::stable_sort(sets.begin(), sets.end(), [](const SetGroup& a, const SetGroup& b) {
        if (a.remaining != b.remaining) return a.remaining < b.remaining;
        return a.progress > b.progress;
    });

    std::vector<std::string> out;
    auto contains = [&out](const std::string& id) { return std::find(out.begin(), out.end(), id) != out.end(); };
    // One finishing shard takes the first place, and used keeps the spread below from taking its
    // set again.
    for (auto& g : sets)
        if (g.canComplete && out.size() < target) {
            out.push_back(g.shards.front());
            g.used = true;
            break;
        }
    // Enough sets for one shard each. With a target of 3 and sets lacking 1, 2, 4 and 6 shards,
    // the first three sets give one each and the fourth gives none.
    if (sets.size() >= target) {
        for (auto& g : sets) {
            if (out.size() >= target) break;
            if (g.used) continue;
            out.push_back(g.shards.front());
            g.used = true;
        }
        return out;
    }
    // Too few sets for one each, so the sets are walked in sorted order, taking a set's shards
    // before moving to the next. The finishing shard chosen above is met again here, which is why
    // duplicates are checked. The list may end up shorter than the target.
    for (const auto& g : sets)
        for (const auto& id : g.shards) {
            if (out.size() >= target) return out;
            if (!contains(id)) out.push_back(id);
        }
    return out;
}

bool RandomShardResolver::CandidatesResolveInCurrentCollection(const std::vector<std::string>& candidates) const {
    // Needed because all_of is true for an empty list, which would pass as a usable one.
    if (candidates.empty()) return false;
    const auto all = shards_->AllShards();
    std::set<std::string> ids;
    for (const auto& s : all) ids.insert(s.Id);
    return std::all_of(candidates.begin(), candidates.end(),
                       [&ids](const std::string& id) { return ids.contains(id); });
}

// An empty list answers false, although none_of alone would call it true.
bool RandomShardResolver::CandidatesAreUncollected(const std::vector<std::string>& candidates) const {
    return !candidates.empty() && std::none_of(candidates.begin(), candidates.end(),
                                               [this](const std::string& id) { return shards_->IsCollected(id); });
}

// True when this shard is the only one its set lacks, such as 8 collected of 9. A shard already
// collected adds nothing, and an unknown set or no current collection also answers false.
bool RandomShardResolver::CompletesSet(const std::string& shardId) const {
    const Data::CollectionData* collection = collections_->Current();
    if (!collection || shards_->IsCollected(shardId)) return false;
    const std::string setId = Data::CollectionState::GetSetId(shardId);
    const Data::CollectionSetData* set = collection->FindSet(setId);
    return set && static_cast<int>(set->Shards.size()) == shards_->GetSetProgress(setId) + 1;
}

}  // namespace Pebblefen::Shop
