/*
 * Refresh files item levels in one sorted map, under a gold key and an energy key, then copies the
 * keys to a vector for binary search. Its steps depend on each other: the kinds the producers make
 * select the candidates, the candidates get their energy costs, and only then can the energy keys
 * be formed. The costs come from a recursive walk from an item to its producer and on to whatever
 * makes that producer. A memo of producer lookups serves the walk and belongs to one producer map.
 */
#include "orders/generation/RandomOrderGeneratorCache.h"

#include <algorithm>
#include <cmath>

#include "framework/core/CheckedConvert.h"
#include "platform/base/Log.h"
#include "producers/ProducerRules.h"

namespace Pebblefen::Orders {

namespace {
const char* RangeName(Data::DynamicOrderData::RangeType range) {
    return range == Data::DynamicOrderData::RangeType::Energy ? "Energy" : "GoldReward";
}
}  // namespace

RandomOrderGeneratorCache::OrderCacheKey RandomOrderGeneratorCache::GetKeyPrefix(RangeType range, int value) {
    return {range, value, static_cast<Data::TileType>(0), 0};
}

std::set<Data::TileType> RandomOrderGeneratorCache::GetAvailableResources(const ProducerMap& producers) {
    std::set<Data::TileType> resources;
    for (const auto& [type, data] : producers) {
        if (!data || !data->Producer || !data->Producer->ProducedItems) continue;
        for (const auto& item : *data->Producer->ProducedItems)
            if (item.Type != Data::TileType::None) resources.insert(item.Type);
    }
    return resources;
}

void RandomOrderGeneratorCache::Refresh(const Data::TileConfigData& config, const ProducerMap& producers) {
    const auto resources = GetAvailableResources(producers);
    std::string names;
    for (Data::TileType type : resources) names += (names.empty() ? "" : ", ") + Data::ToString(type);
    Engine::Log::Info("Refreshing random order cache with available resources: " + names);

    // Candidates are pointers into the configuration's chains, so the configuration must outlive
    // this cache and stay unchanged while it is used.
    std::vector<Candidate> candidates;
    for (const auto& [type, chain] : config.Tiles) {
        // A level with an order value below 1 gets no key at all, not even an energy one.
        if (!resources.count(type)) continue;
        for (const auto& level : chain)
            if (level.OrderRewardValue >= 1) candidates.emplace_back(type, &level);
    }
    // This has to precede the loop below, where a cost not yet computed would read as 0 and file
    // the item under energy 0.
    RefreshEnergyCosts(candidates, producers);
    orderCache_.clear();
    for (const auto& candidate : candidates) {
        const int level = candidate.second->Level;
        AddCacheItem(
            GenerateCacheKey(RangeType::GoldReward, candidate.second->OrderRewardValue, candidate.first, level),
            candidate);
        AddCacheItem(GenerateCacheKey(RangeType::Energy, EnergyCost(candidate.first, level), candidate.first, level),
                     candidate);
    }
    keys_.clear();
    keys_.reserve(orderCache_.size());
    for (const auto& [key, candidate] : orderCache_) keys_.push_back(key);  // the map's order is the keys' order
}

void RandomOrderGeneratorCache::AddCacheItem(const OrderCacheKey& key, const Candidate& candidate) {
    if (orderCache_.emplace(key, candidate).second) return;
    // Two levels of one chain with the same level number: the first stays.
    Engine::Log::Error("Duplicate order cache key: " + std::string(RangeName(std::get<0>(key))) + ", " +
                       std::to_string(std::get<1>(key)) + ", " + ToString(std::get<2>(key)) + ", " +
                       std::to_string(std::get<3>(key)));
}

void RandomOrderGeneratorCache::RefreshEnergyCosts(const std::vector<Candidate>& candidates,
                                                   const ProducerMap& producers) {
    energyCosts_.clear();
    // The memo may still point at producers of the previous map, and LookupProducer would return
    // those without looking at the new one.
    producerLookup_.clear();
    for (const auto& candidate : candidates)
        energyCosts_[{candidate.first, candidate.second->Level}] =
            ComputeEnergyCost(candidate.first, *candidate.second, producers);
}

int RandomOrderGeneratorCache::EnergyCost(Data::TileType type, int level) const {
    auto it = energyCosts_.find({type, level});
    return it == energyCosts_.end() ? 0 : it->second;
}

int RandomOrderGeneratorCache::GetRangeValue(RangeType range, const Candidate& candidate) const {
    if (range == RangeType::GoldReward) return candidate.second->OrderRewardValue;
    return EnergyCost(candidate.first, candidate.second->Level);
}

// For gold values 10, 12, 12 and 15, value 12 gives the first 12 and value 13 gives the 15. Past
// the range's last value the index is that of the other range's first key, or the size of the
// list, so callers must check both.
int RandomOrderGeneratorCache::FindCacheIndex(RangeType range, int value) const {
    return static_cast<int>(std::lower_bound(keys_.begin(), keys_.end(), GetKeyPrefix(range, value)) - keys_.begin());
}

// A memoized hit ignores the producers argument, so calls must pass the same map until
// RefreshEnergyCosts clears the memo. A miss is not remembered and scans the map again next time.
std::optional<RandomOrderGeneratorCache::Candidate> RandomOrderGeneratorCache::LookupProducer(
    Data::TileType type, const ProducerMap& producers) {
    if (auto it = producerLookup_.find(type); it != producerLookup_.end()) return it->second;
    for (const auto& [producerType, data] : producers) {
        if (!data || !data->Producer || !data->Producer->ProducedItems) continue;
        const auto& items = *data->Producer->ProducedItems;
        if (std::any_of(items.begin(), items.end(), [type](const auto& item) { return item.Type == type; })) {
            Candidate found{producerType, data};
            producerLookup_.emplace(type, found);
            return found;
        }
    }
    return std::nullopt;
}

int RandomOrderGeneratorCache::ComputeEnergyCost(Data::TileType type, const Data::TileData& data,
                                                 const ProducerMap& producers) {
    std::set<Data::TileType> visiting;
    return EnergyCostVisiting(type, data, producers, visiting);
}

// Example: the producer's weights are 3 for this kind at level 1 and 1 for it at level 2, so share
// is 0.75 x 2 + 0.25 x 4 = 2.5. An item of level 4 costs 16 / 2.5 = 6.4, returned as 6. If the
// producer itself costs 20 and has capacity 10, the result is 6.4 x (20 / 10 + 1) = 19.2, returned
// as 19.
int RandomOrderGeneratorCache::EnergyCostVisiting(Data::TileType type, const Data::TileData& data,
                                                  const ProducerMap& producers, std::set<Data::TileType>& visiting) {
    const auto producer = LookupProducer(type, producers);
    if (!producer) {
        Engine::Log::Error("No producer found for tile " + ToString(type));
        return 0;
    }
    const Data::ProducerData& made = *producer->second->Producer;
    // The total takes in products of other kinds too, so taps that yield something else make this
    // item dearer.
    long long totalWeight = 0;
    for (const auto& item : *made.ProducedItems) totalWeight += item.Weight;
    float share = 0;
    if (totalWeight > 0)
        for (const auto& item : *made.ProducedItems)
            if (item.Type == type)
                share += static_cast<float>(item.Weight) / static_cast<float>(totalWeight) *
                         std::exp2(static_cast<float>(item.Level));
    // No finite number of taps makes it: it is priced as nothing rather than as infinity.
    if (!(share > 0)) return 0;
    float cost = std::exp2(static_cast<float>(data.Level)) / share;
    // Each tap also pays its part of what the producer itself cost to get, spread over its
    // capacity; a producer already on the walk (a ring) adds nothing more.
    visiting.insert(type);
    // The lookup keeps a producer that nothing makes out of the recursion, which would log an
    // error for it and return 0. In a ring where A makes B and B makes A, pricing B recurses into
    // A once and stops there, since B is already in the set.
    if (!visiting.count(producer->first) && LookupProducer(producer->first, producers)) {
        const int producerCost = EnergyCostVisiting(producer->first, *producer->second, producers, visiting);
        cost *= static_cast<float>(producerCost) /
                    static_cast<float>(Pebblefen::Producers::ProducerRules::CapacityDivisor(made)) +
                1.0f;
    }
    visiting.erase(type);
    return Framework::Core::CheckedConvert<int>(cost);
}

}  // namespace Pebblefen::Orders
