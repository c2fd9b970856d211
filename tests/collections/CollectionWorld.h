#pragma once
// A small collection world: definitions read from YAML text the test writes (or the shipped
// ones), the collection record in memory, the resolver, the shards and the duplicates over it.
#include <memory>
#include <string>
#include <vector>

#include "collections/CollectionResolver.h"
#include "collections/ShardDuplicates.h"
#include "collections/Shards.h"
#include "data/AssetVariants.h"
#include "data/CollectionData.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/DefinitionReader.h"
#include "data/TestContent.h"
#include "data/records/CollectionState.h"
#include "platform/base/Value.h"
#include "support/RecordStub.h"

namespace CollectionsTest {

using Pebblefen::Data::CollectionData;
using Pebblefen::Data::CollectionState;

// Collections as the definitions file writes them, each set with its shards' stars.
struct SetSpec {
    std::string name;
    std::vector<int> rarities;
};
struct CollectionSpec {
    std::string id;
    std::vector<SetSpec> sets;
    std::string extra;  // more YAML lines of the collection, indented by four
};

inline std::string Yaml(const std::vector<CollectionSpec>& collections) {
    std::string out = "Collections:\n";
    for (const auto& c : collections) {
        out += "  - Id: " + c.id + "\n";
        out += "    MaskSprites: [M0, M1, M2, M3, M4, M5, M6, M7, M8]\n" + c.extra;
        out += "    Sets:\n";
        for (const auto& s : c.sets) {
            out += "      - Name: " + s.name + "\n        Rarities: [";
            for (std::size_t k = 0; k < s.rarities.size(); ++k) out += (k ? ", " : "") + std::to_string(s.rarities[k]);
            out += "]\n";
        }
    }
    return out;
}

// The game's data with its AvailableCollections replaced by these definitions, in this order.
struct CollectionWorld {
    explicit CollectionWorld(std::vector<CollectionSpec> specs)
        : CollectionWorld(Engine::ParseYaml(Yaml(specs), "Collections.yaml"), specs) {}

    CollectionWorld(const Engine::Value& root, const std::vector<CollectionSpec>& specs) {
        auto& available = loader->GameData().AvailableCollections;
        available.clear();
        for (const auto& c : specs) {
            CollectionData d;
            d.CachedName = c.id;
            available.push_back(std::move(d));
        }
        Pebblefen::Data::LoadContext context;
        Pebblefen::Data::ReadCollectionDefinitions(root, context, available);
    }

    // Sets a shard's count.
    void Hold(const std::string& id, int count) { record->Data().CollectedShards[id] = count; }

    Pebblefen::Testing::LoadedPack pack;
    std::shared_ptr<Pebblefen::Data::DataLoader> loader{&pack.Load(), [](auto*) {}};
    std::shared_ptr<TestSupport::RecordStub<CollectionState>> record =
        std::make_shared<TestSupport::RecordStub<CollectionState>>();
    std::shared_ptr<Pebblefen::Collections::CollectionResolver> resolver =
        std::make_shared<Pebblefen::Collections::CollectionResolver>(record, loader);
    std::shared_ptr<Pebblefen::Collections::Shards> shards =
        std::make_shared<Pebblefen::Collections::Shards>(resolver, record);
    std::shared_ptr<Pebblefen::Collections::ShardDuplicates> duplicates =
        std::make_shared<Pebblefen::Collections::ShardDuplicates>(resolver, record);
};

}  // namespace CollectionsTest
