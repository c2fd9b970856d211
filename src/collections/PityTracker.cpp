/*
 * Counts duplicates in a row per rarity and compares the count with the current collection's
 * threshold. It only answers whether pity is due; the caller picks the shard and reports it
 * through RecordShardGranted.
 */
#include "collections/PityTracker.h"

#include <string>

#include "core/IServerSettings.h"
#include "framework/data/ISaveManager.h"
#include "rewards/ICollectionResolver.h"

namespace Pebblefen::Collections {

PityTracker::PityTracker(std::shared_ptr<Rewards::ICollectionResolver> resolver,
                         std::shared_ptr<CollectionRecord> record, Di::Optional<Core::IServerSettings> settings)
    : resolver_(std::move(resolver)), record_(std::move(record)), settings_(std::move(settings)) {}

void PityTracker::RecordShardGranted(int rarity, bool isNew) {
    auto& counters = record_->Data().ConsecutiveDuplicatesByRarity;
    // The record keys its counters by text, while the collection keys its thresholds by number.
    const std::string key = std::to_string(rarity);
    // Two duplicates and then a new shard give 1, 2, 0.
    counters[key] = isNew ? 0 : counters[key] + 1;
    record_->ForceSave();
}

void PityTracker::ResetAllCounters() {
    record_->Data().ConsecutiveDuplicatesByRarity.clear();
    record_->ForceSave();
}

int PityTracker::GetThreshold(int rarity) const {
    const Data::CollectionData* current = resolver_->Current();
    if (!current) return NoThreshold;
    auto it = current->PityThresholds.find(rarity);
    return it == current->PityThresholds.end() ? NoThreshold : it->second;
}

bool PityTracker::IsEnabled() const { return !settings_ || settings_->GetCachedValue<bool>(EnabledSetting); }

bool PityTracker::IsPityTriggered(int rarity) const {
    if (!IsEnabled()) return false;
    const auto& counters = record_->Data().ConsecutiveDuplicatesByRarity;
    auto it = counters.find(std::to_string(rarity));
    // With a threshold of 3, counts up to 2 are not enough and 3 is. A rarity without a counter
    // does not trigger.
    return it != counters.end() && it->second >= GetThreshold(rarity);
}

}  // namespace Pebblefen::Collections
