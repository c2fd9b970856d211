#pragma once
// A collection resolver that answers one definition, or none, for tests of the features below
// the collections (the reward popups, the shop's shard offers).
//
//   auto collections = std::make_shared<TestSupport::FixedCollectionResolver>(
//       TestSupport::MakeCollection("Memories", {{"Sunrise", {1, 2, 3}}}));
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CollectionData.h"
#include "rewards/ICollectionResolver.h"

namespace TestSupport {

class FixedCollectionResolver final : public Pebblefen::Rewards::ICollectionResolver {
public:
    explicit FixedCollectionResolver(std::shared_ptr<const Pebblefen::Data::CollectionData> collection = nullptr)
        : collection_(std::move(collection)) {}
    const Pebblefen::Data::CollectionData* Current() override { return collection_.get(); }
    void Set(std::shared_ptr<const Pebblefen::Data::CollectionData> collection) { collection_ = std::move(collection); }

private:
    std::shared_ptr<const Pebblefen::Data::CollectionData> collection_;
};

// A collection named `name` with sets of shards of the given rarities (no pictures).
inline std::shared_ptr<Pebblefen::Data::CollectionData> MakeCollection(
    std::string name, const std::vector<std::pair<std::string, std::vector<int>>>& sets) {
    auto c = std::make_shared<Pebblefen::Data::CollectionData>();
    c->CachedName = std::move(name);
    for (const auto& [setName, rarities] : sets) {
        auto set = std::make_shared<Pebblefen::Data::CollectionSetData>();
        set->CachedName = setName;
        for (int rarity : rarities) set->Shards.push_back({"", rarity});
        c->CollectionSets.push_back(std::move(set));
    }
    return c;
}

}  // namespace TestSupport
