#include "data/records/CollectionState.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "data/records/RecordJson.h"

namespace Pebblefen::Scripts::Data {

using RecordJson::Get;
using RecordJson::Put;

void CollectionState::WriteFields(nlohmann::json& out) const {
    Put(out, "CollectedShards", CollectedShards);
    Put(out, "UnseenShards", UnseenShards);
    Put(out, "ActiveEventInstance", ActiveEventInstance);
    Put(out, "EndDate", EndDate);
    Put(out, "CollectedSetRewards", CollectedSetRewards);
    Put(out, "CompletedCollections", CompletedCollections);
    Put(out, "PrestigeLevels", PrestigeLevels);
    Put(out, "CollectedCollectionRewards", CollectedCollectionRewards);
    Put(out, "IntroducedCollections", IntroducedCollections);
    Put(out, "LastFortuneShopThresholdCrossed", LastFortuneShopThresholdCrossed);
    Put(out, "IntroDialogPlayed", IntroDialogPlayed);
    Put(out, "ConsecutiveDuplicatesByRarity", ConsecutiveDuplicatesByRarity);
}

void CollectionState::ReadFields(const nlohmann::json& in) {
    Get(in, "CollectedShards", CollectedShards);
    Get(in, "UnseenShards", UnseenShards);
    Get(in, "ActiveEventInstance", ActiveEventInstance);
    Get(in, "EndDate", EndDate);
    Get(in, "CollectedSetRewards", CollectedSetRewards);
    Get(in, "CompletedCollections", CompletedCollections);
    Get(in, "PrestigeLevels", PrestigeLevels);
    Get(in, "CollectedCollectionRewards", CollectedCollectionRewards);
    Get(in, "IntroducedCollections", IntroducedCollections);
    Get(in, "LastFortuneShopThresholdCrossed", LastFortuneShopThresholdCrossed);
    Get(in, "IntroDialogPlayed", IntroDialogPlayed);
    Get(in, "ConsecutiveDuplicatesByRarity", ConsecutiveDuplicatesByRarity);
}

}  // namespace Pebblefen::Scripts::Data

namespace Pebblefen::Scripts::Data {

std::string CollectionState::GetSetId(std::string_view shardId) {
    return std::string(shardId.substr(0, shardId.find('_')));
}

int CollectionState::GetSetIndexId(std::string_view shardId) {
    const auto first = shardId.find('_');
    if (first == std::string_view::npos)
        throw std::invalid_argument("Shard id '" + std::string(shardId) + "' has no set index");
    auto index = shardId.substr(first + 1);
    index = index.substr(0, index.find('_'));
    int value = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("Shard id '" + std::string(shardId) + "' has a set index out of range");
    if (error != std::errc() || end != index.data() + index.size() || index.empty())
        throw std::invalid_argument("Shard id '" + std::string(shardId) + "' has no set index");
    return value;
}

}  // namespace Pebblefen::Scripts::Data
