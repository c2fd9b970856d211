#pragma once
// The shipped collection definitions ("Data/Yaml/Collections.yaml" of content/ and the sets it
// names), read once per test program; the first listed is the game's default collection.
#include <memory>

#include "data/AssetVariants.h"
#include "data/CollectionData.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"

namespace RewardsTest {

inline const Pebblefen::Data::CollectionData& ShippedCollection() {
    struct Loaded {
        Pebblefen::Data::FolderDataFileSource files{PF_CONTENT_DIR};
        Pebblefen::Data::FixedAssetVariants variants;
        Pebblefen::Data::AchievementSet achievements = Pebblefen::Data::LoadAchievementSet(files);
        Pebblefen::Data::DataLoader loader{files, variants, achievements};
    };
    static const auto loaded = std::make_unique<Loaded>();
    return loaded->loader.GameData().AvailableCollections.front();
}

}  // namespace RewardsTest
