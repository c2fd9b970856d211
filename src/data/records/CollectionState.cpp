/*
 * Saves and loads the card collection record, and takes shard ids apart. One field list drives
 * both the writer and the reader. The two id helpers are static and use no record state; they
 * differ on an id without an underscore, which one accepts and the other rejects.
 */
#include "data/records/CollectionState.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<CollectionState> V>
void Fields(Io&& io, V& v) {
    io("CollectedShards", v.CollectedShards);
    io("UnseenShards", v.UnseenShards);
    io("ActiveEventInstance", v.ActiveEventInstance);
    io("EndDate", v.EndDate);
    io("CollectedSetRewards", v.CollectedSetRewards);
    io("CompletedCollections", v.CompletedCollections);
    io("PrestigeLevels", v.PrestigeLevels);
    io("CollectedCollectionRewards", v.CollectedCollectionRewards);
    io("IntroducedCollections", v.IntroducedCollections);
    io("LastFortuneShopThresholdCrossed", v.LastFortuneShopThresholdCrossed);
    io("IntroDialogPlayed", v.IntroDialogPlayed);
    io("ConsecutiveDuplicatesByRarity", v.ConsecutiveDuplicatesByRarity);
    io("FortuneShopPurchases", v.FortuneShopPurchases);
    io("PendingFortuneShopReward", v.PendingFortuneShopReward);
}

}  // namespace

void CollectionState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void CollectionState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

std::string CollectionState::GetSetId(std::string_view shardId) {
    // Without an underscore find gives npos, and substr cuts that down to the whole length.
    return std::string(shardId.substr(0, shardId.find('_')));
}

int CollectionState::GetSetIndexId(std::string_view shardId) {
    const auto first = shardId.find('_');
    if (first == std::string_view::npos)
        throw std::invalid_argument("Shard id '" + std::string(shardId) + "' has no set index");
    auto index = shardId.substr(first + 1);
    // Drops a second underscore and what follows: "Garden_3_x" leaves "3", as "Garden_3" does.
    index = index.substr(0, index.find('_'));
    int value = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), value);
    // Tested before the general check below, which would also catch this error and report it as a
    // missing index.
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("Shard id '" + std::string(shardId) + "' has a set index out of range");
    // The end pointer must reach the end of the index, so "Garden_3a" is refused and not read as
    // 3.
    if (error != std::errc() || end != index.data() + index.size() || index.empty())
        throw std::invalid_argument("Shard id '" + std::string(shardId) + "' has no set index");
    return value;
}

}  // namespace Pebblefen::Data
