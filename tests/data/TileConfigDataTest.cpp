#include <gtest/gtest.h>

#include <set>

#include "data/TileConfigData.h"

namespace Pebblefen {
namespace {

// Builders that read like the chains they make.
TileData Plain(int level) {
    TileData t;
    t.NameTag = "T";
    t.Level = level;
    return t;
}

TileData ProducerOf(int level, std::vector<TileType> outputs, int storageUnlockLevel = 0) {
    TileData t = Plain(level);
    ProducerData p;
    p.StorageUnlockLevel = storageUnlockLevel;
    p.ProducedItems.emplace();
    for (TileType type : outputs) {
        ProducerData::ProducedItem item;
        item.Type = type;
        p.ProducedItems->push_back(item);
    }
    t.Producer = p;
    return t;
}

TileData ConsumableAt(int level) {
    TileData t = Plain(level);
    t.Consume = ConsumeData{};
    return t;
}

TEST(TileConfigData, GetTileDataFindsTheLevelAtItsPosition) {
    TileConfigData config;
    config.Tiles.Insert(TileType::Wood, {Plain(0), Plain(1)});
    config.Tiles.Find(TileType::Wood)->at(1).NameTag = "Wood_1";
    EXPECT_EQ(config.GetTileData(TileType::Wood, 1).NameTag, "Wood_1");
}

class TileDataOutsideChain : public testing::TestWithParam<int> {};

TEST_P(TileDataOutsideChain, FailsNamingTypeAndLevel) {
    TileConfigData config;
    config.Tiles.Insert(TileType::Wood, {Plain(0), Plain(1)});
    try {
        config.GetTileData(TileType::Wood, GetParam());
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No config found in TileConfig.yaml for type Wood and level " + std::to_string(GetParam()));
    }
}

// -1 and the chain's length (2) are both just outside.
INSTANTIATE_TEST_SUITE_P(Levels, TileDataOutsideChain, testing::Values(-1, 2));

TEST(TileConfigData, GetTileDataOfAKindWithoutChainNamesTheKind) {
    TileConfigData config;
    try {
        config.GetTileData(TileType::Stone, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "No config found in TileConfig.yaml for type Stone");
    }
}

TEST(TileConfigData, ClassifiesChainsByTheirLevels) {
    TileConfigData config;
    config.Tiles.Insert(TileType::Wood, {Plain(0), Plain(1)});
    config.Tiles.Insert(TileType::Gold, {Plain(0), ConsumableAt(1)});  // a consumable at one level
    config.Tiles.Insert(TileType::ProducerWood, {Plain(0), ProducerOf(1, {TileType::Wood})});
    config.Tiles.Insert(TileType::Stone, {Plain(0)});

    EXPECT_EQ(config.GetEventTileTypes(), (std::vector{TileType::Wood, TileType::ProducerWood, TileType::Stone}));
    EXPECT_EQ(config.GetBasicTileTypes(), (std::vector{TileType::Wood, TileType::Stone}));
}

TEST(TileConfigData, RootProducerNeedsAStorageSlotOnItsLastLevel) {
    TileConfigData config;
    config.Tiles.Insert(TileType::ProducerWood, {ProducerOf(0, {TileType::Wood}), ProducerOf(1, {TileType::Wood}, 5)});
    config.Tiles.Insert(TileType::ProducerOre, {ProducerOf(0, {TileType::Ore}, 5), ProducerOf(1, {TileType::Ore})});
    config.Tiles.Insert(TileType::Ore, {});

    EXPECT_TRUE(config.IsRootProducer(TileType::ProducerWood));
    EXPECT_FALSE(config.IsRootProducer(TileType::ProducerOre));
    EXPECT_FALSE(config.IsRootProducer(TileType::Stone));
    EXPECT_THROW(config.IsRootProducer(TileType::Ore), std::logic_error);
}

// P makes A (Wood) and the producer kind Q (ProducerOre), one of whose levels makes B (Ore).
TEST(TileConfigData, ProducedTypesFollowProducersThatProducersMake) {
    TileConfigData config;
    config.Tiles.Insert(TileType::ProducerWood, {ProducerOf(0, {TileType::ProducerOre, TileType::Wood})});
    config.Tiles.Insert(TileType::ProducerOre, {Plain(0), ProducerOf(1, {TileType::Ore})});
    config.Tiles.Insert(TileType::Wood, {Plain(0)});
    config.Tiles.Insert(TileType::Ore, {Plain(0)});
    const TileData& p = config.GetTileData(TileType::ProducerWood, 0);

    std::set<TileType> types;
    config.GetProducedTypes(p, types);
    EXPECT_EQ(types, (std::set{TileType::Ore, TileType::Wood, TileType::ProducerOre}));
    std::set<TileType> producers;
    config.GetProducedProducers(p, producers);
    EXPECT_EQ(producers, (std::set{TileType::ProducerOre}));
}

// Producers that make each other, directly or in a ring, end the walk.
TEST(TileConfigData, ProducedTypesEndForProducersThatMakeEachOther) {
    TileConfigData config;
    config.Tiles.Insert(TileType::ProducerWood, {ProducerOf(0, {TileType::ProducerOre, TileType::Wood})});
    config.Tiles.Insert(TileType::ProducerOre, {ProducerOf(0, {TileType::ProducerStone})});
    config.Tiles.Insert(TileType::ProducerStone, {ProducerOf(0, {TileType::ProducerWood, TileType::Stone})});
    config.Tiles.Insert(TileType::ProducerSand, {ProducerOf(0, {TileType::ProducerSand})});
    config.Tiles.Insert(TileType::Wood, {Plain(0)});
    config.Tiles.Insert(TileType::Stone, {Plain(0)});

    std::set<TileType> ring;
    config.GetProducedTypes(config.GetTileData(TileType::ProducerWood, 0), ring);
    EXPECT_EQ(ring, (std::set{TileType::Wood, TileType::ProducerWood, TileType::ProducerOre, TileType::ProducerStone,
                              TileType::Stone}));
    std::set<TileType> self;
    config.GetProducedProducers(config.GetTileData(TileType::ProducerSand, 0), self);
    EXPECT_EQ(self, (std::set{TileType::ProducerSand}));
}

TEST(TileConfigData, ProducedTypesOfALevelWithoutOutputsAreUnchanged) {
    TileConfigData config;
    TileData level = Plain(0);
    level.Producer = ProducerData{};
    std::set<TileType> types{TileType::Ore};
    config.GetProducedTypes(level, types);
    EXPECT_EQ(types, (std::set{TileType::Ore}));
}

TEST(BubbleData, BubblesFromMinLevelUpToButNotIncludingMaxLevel) {
    BubbleData bubble;
    bubble.MinTileLevel = 2;
    bubble.MaxTileLevel = 5;
    bubble.MinPlayerLevel = 3;
    bubble.ExcludedTileTypes = {TileType::Gold};
    EXPECT_TRUE(bubble.CanBubble(TileType::Wood, 2, 3));
    EXPECT_TRUE(bubble.CanBubble(TileType::Wood, 4, 3));
    EXPECT_FALSE(bubble.CanBubble(TileType::Wood, 5, 3));
    EXPECT_FALSE(bubble.CanBubble(TileType::Wood, 1, 3));
    EXPECT_FALSE(bubble.CanBubble(TileType::Wood, 3, 2));
    EXPECT_FALSE(bubble.CanBubble(TileType::Gold, 3, 3));
}

TEST(CardPackConfigData, GetPackDataFailsOutsideThePacks) {
    CardPackConfigData config;
    config.Packs.Insert(TileType::PackCrystalBall, {CardPackData{}});
    EXPECT_NO_THROW(config.GetPackData(TileType::PackCrystalBall, 0));
    try {
        config.GetPackData(TileType::PackCrystalBall, 1);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "No config found in CardPackConfig.yaml for type PackCrystalBall and level 1");
    }
    try {
        config.GetPackData(TileType::Wood, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "No config found in CardPackConfig.yaml for type Wood");
    }
}

TEST(TileType, NamesAndClassificationsFollowTheNumbers) {
    EXPECT_EQ(ToString(TileType::PackCrystalBall), "PackCrystalBall");
    EXPECT_EQ(ToString(static_cast<TileType>(12)), "12");
    TileType parsed{};
    EXPECT_TRUE(TryParse("BlacksmithCrafting_00_FishingRod", parsed));
    EXPECT_EQ(static_cast<int>(parsed), 40030);
    EXPECT_FALSE(TryParse("coffee", parsed));
    EXPECT_TRUE(TileTypeExtensions::IsCardPack(static_cast<TileType>(70999)));
    EXPECT_FALSE(TileTypeExtensions::IsCardPack(static_cast<TileType>(71000)));
    EXPECT_FALSE(TileTypeExtensions::IsCardPack(static_cast<TileType>(69999)));
    EXPECT_FALSE(TileTypeExtensions::IsCardPack(TileType::None));
}

}  // namespace
}  // namespace Pebblefen
