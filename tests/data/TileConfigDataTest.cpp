/*
 * Builds small tile, bubble and card-pack configurations in memory and checks what their lookups
 * return or throw. A chain is a vector whose index is the level, so the tests insert vectors made
 * by the builders straight into Tiles or Packs and then query the config. The chain tests go from
 * finding one level, through classifying whole kinds, to walking what producers make, including
 * rings. Failed lookups are compared by their full message, so rewording one in the config code
 * breaks a test here.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/TileConfigData.h"

namespace Pebblefen {
namespace {

// Builders that read like the chains they make.
Data::TileData Plain(int level) {
    // Sets neither Producer nor Consume; the other builders start from this and add the one part
    // that changes how a chain is classified.
    Data::TileData t;
    t.NameTag = "T";
    t.Level = level;
    return t;
}

Data::TileData ProducerOf(int level, std::vector<Data::TileType> outputs, int storageUnlockLevel = 0) {
    Data::TileData t = Plain(level);
    Data::ProducerData p;
    p.StorageUnlockLevel = storageUnlockLevel;
    // ProducedItems has no list until it is emplaced, so this must come before the push_back
    // below. With no outputs the list is present but empty, which differs from a level that has no
    // list.
    p.ProducedItems.emplace();
    for (Data::TileType type : outputs) {
        Data::ProducerData::ProducedItem item;
        item.Type = type;
        p.ProducedItems->push_back(item);
    }
    t.Producer = p;
    return t;
}

Data::TileData ConsumableAt(int level) {
    Data::TileData t = Plain(level);
    // A default ConsumeData is enough, since its presence marks the level as consumable.
    t.Consume = Data::ConsumeData{};
    return t;
}

TEST(TileConfigData, GetTileDataFindsTheLevelAtItsPosition) {
    Data::TileConfigData config;
    config.Tiles.Insert(Data::TileType::Wood, {Plain(0), Plain(1)});
    // Plain gives both levels the name "T", so level 1 is renamed to tell it from level 0.
    config.Tiles.Find(Data::TileType::Wood)->at(1).NameTag = "Wood_1";
    EXPECT_EQ(config.GetTileData(Data::TileType::Wood, 1).NameTag, "Wood_1");
}

class TileDataOutsideChain : public testing::TestWithParam<int> {};

TEST_P(TileDataOutsideChain, FailsNamingTypeAndLevel) {
    Data::TileConfigData config;
    config.Tiles.Insert(Data::TileType::Wood, {Plain(0), Plain(1)});
    try {
        config.GetTileData(Data::TileType::Wood, GetParam());
        // Reached only when nothing was thrown; without it a lookup that wrongly succeeds would
        // pass unnoticed.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No config found in TileConfig.yaml for type Wood and level " + std::to_string(GetParam()));
    }
}

// -1 and the chain's length (2) are both just outside.
INSTANTIATE_TEST_SUITE_P(Levels, TileDataOutsideChain, testing::Values(-1, 2));

TEST(TileConfigData, GetTileDataOfAKindWithoutChainNamesTheKind) {
    Data::TileConfigData config;
    try {
        config.GetTileData(Data::TileType::Stone, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        // With no chain at all the message stops at the kind and leaves out the level, unlike the
        // message for a level outside an existing chain.
        EXPECT_STREQ(e.what(), "No config found in TileConfig.yaml for type Stone");
    }
}

TEST(TileConfigData, ClassifiesChainsByTheirLevels) {
    Data::TileConfigData config;
    config.Tiles.Insert(Data::TileType::Wood, {Plain(0), Plain(1)});
    config.Tiles.Insert(Data::TileType::Gold, {Plain(0), ConsumableAt(1)});  // a consumable at one level
    // One producing level keeps the whole kind out of the basic types, but it stays an event type.
    // Gold's one consumable level removes it from both lists.
    config.Tiles.Insert(Data::TileType::ProducerWood, {Plain(0), ProducerOf(1, {Data::TileType::Wood})});
    config.Tiles.Insert(Data::TileType::Stone, {Plain(0)});

    // Vectors compare by position too, so the order counts: here it is that of the Insert calls,
    // without Gold.
    EXPECT_EQ(config.GetEventTileTypes(),
              (std::vector{Data::TileType::Wood, Data::TileType::ProducerWood, Data::TileType::Stone}));
    EXPECT_EQ(config.GetBasicTileTypes(), (std::vector{Data::TileType::Wood, Data::TileType::Stone}));
}

// Only the last level decides. ProducerWood has storage unlock levels 0 then 5 and is a root;
// ProducerOre has 5 then 0 and is not. A kind without a chain answers false, while a chain with no
// levels throws, as it has no last level to read.
TEST(TileConfigData, RootProducerNeedsAStorageSlotOnItsLastLevel) {
    Data::TileConfigData config;
    config.Tiles.Insert(Data::TileType::ProducerWood,
                        {ProducerOf(0, {Data::TileType::Wood}), ProducerOf(1, {Data::TileType::Wood}, 5)});
    config.Tiles.Insert(Data::TileType::ProducerOre,
                        {ProducerOf(0, {Data::TileType::Ore}, 5), ProducerOf(1, {Data::TileType::Ore})});
    config.Tiles.Insert(Data::TileType::Ore, {});

    EXPECT_TRUE(config.IsRootProducer(Data::TileType::ProducerWood));
    EXPECT_FALSE(config.IsRootProducer(Data::TileType::ProducerOre));
    EXPECT_FALSE(config.IsRootProducer(Data::TileType::Stone));
    EXPECT_THROW(config.IsRootProducer(Data::TileType::Ore), std::logic_error);
}

// P makes A (Wood) and the producer kind Q (ProducerOre), one of whose levels makes B (Ore).
TEST(TileConfigData, ProducedTypesFollowProducersThatProducersMake) {
    Data::TileConfigData config;
    config.Tiles.Insert(Data::TileType::ProducerWood,
                        {ProducerOf(0, {Data::TileType::ProducerOre, Data::TileType::Wood})});
    config.Tiles.Insert(Data::TileType::ProducerOre, {Plain(0), ProducerOf(1, {Data::TileType::Ore})});
    config.Tiles.Insert(Data::TileType::Wood, {Plain(0)});
    config.Tiles.Insert(Data::TileType::Ore, {Plain(0)});
    const Data::TileData& p = config.GetTileData(Data::TileType::ProducerWood, 0);

    std::set<Data::TileType> types;
    config.GetProducedTypes(p, types);
    // The walk starts with ProducerOre and Wood from level 0, then looks through the levels of
    // ProducerOre: level 0 makes nothing, level 1 adds Ore. Reading only level 0 of a produced
    // kind would miss Ore.
    EXPECT_EQ(types, (std::set{Data::TileType::Ore, Data::TileType::Wood, Data::TileType::ProducerOre}));
    std::set<Data::TileType> producers;
    config.GetProducedProducers(p, producers);
    EXPECT_EQ(producers, (std::set{Data::TileType::ProducerOre}));
}

// Producers that make each other, directly or in a ring, end the walk.
TEST(TileConfigData, ProducedTypesEndForProducersThatMakeEachOther) {
    Data::TileConfigData config;
    config.Tiles.Insert(Data::TileType::ProducerWood,
                        {ProducerOf(0, {Data::TileType::ProducerOre, Data::TileType::Wood})});
    config.Tiles.Insert(Data::TileType::ProducerOre, {ProducerOf(0, {Data::TileType::ProducerStone})});
    config.Tiles.Insert(Data::TileType::ProducerStone,
                        {ProducerOf(0, {Data::TileType::ProducerWood, Data::TileType::Stone})});
    config.Tiles.Insert(Data::TileType::ProducerSand, {ProducerOf(0, {Data::TileType::ProducerSand})});
    config.Tiles.Insert(Data::TileType::Wood, {Plain(0)});
    config.Tiles.Insert(Data::TileType::Stone, {Plain(0)});

    std::set<Data::TileType> ring;
    config.GetProducedTypes(config.GetTileData(Data::TileType::ProducerWood, 0), ring);
    // ProducerWood leads to ProducerOre, that to ProducerStone, and that back to ProducerWood. The
    // starting kind is therefore in its own result, and meeting it again must not start another
    // round.
    EXPECT_EQ(ring, (std::set{Data::TileType::Wood, Data::TileType::ProducerWood, Data::TileType::ProducerOre,
                              Data::TileType::ProducerStone, Data::TileType::Stone}));
    std::set<Data::TileType> self;
    config.GetProducedProducers(config.GetTileData(Data::TileType::ProducerSand, 0), self);
    EXPECT_EQ(self, (std::set{Data::TileType::ProducerSand}));
}

TEST(TileConfigData, ProducedTypesOfALevelWithoutOutputsAreUnchanged) {
    Data::TileConfigData config;
    Data::TileData level = Plain(0);
    // Producer is set but its ProducedItems is not, so the walk has to check for the list before
    // reading it.
    level.Producer = Data::ProducerData{};
    // Starts with an entry to show that the walk adds to the caller's set and does not clear it.
    std::set<Data::TileType> types{Data::TileType::Ore};
    config.GetProducedTypes(level, types);
    EXPECT_EQ(types, (std::set{Data::TileType::Ore}));
}

TEST(BubbleData, BubblesFromMinLevelUpToButNotIncludingMaxLevel) {
    Data::BubbleData bubble;
    bubble.MinTileLevel = 2;
    bubble.MaxTileLevel = 5;
    bubble.MinPlayerLevel = 3;
    bubble.ExcludedTileTypes = {Data::TileType::Gold};
    // The tile level range is 2 to 4 for a maximum of 5, and player level 3 is itself enough. Each
    // refusal below breaks one condition only: the last asks for Gold at tile level 3, which would
    // pass but for the exclusion.
    EXPECT_TRUE(bubble.CanBubble(Data::TileType::Wood, 2, 3));
    EXPECT_TRUE(bubble.CanBubble(Data::TileType::Wood, 4, 3));
    EXPECT_FALSE(bubble.CanBubble(Data::TileType::Wood, 5, 3));
    EXPECT_FALSE(bubble.CanBubble(Data::TileType::Wood, 1, 3));
    EXPECT_FALSE(bubble.CanBubble(Data::TileType::Wood, 3, 2));
    EXPECT_FALSE(bubble.CanBubble(Data::TileType::Gold, 3, 3));
}

TEST(CardPackConfigData, GetPackDataFailsOutsideThePacks) {
    Data::CardPackConfigData config;
    config.Packs.Insert(Data::TileType::PackCrystalBall, {Data::CardPackData{}});
    EXPECT_NO_THROW(config.GetPackData(Data::TileType::PackCrystalBall, 0));
    try {
        // One pack means level 0 is the only valid index; 1 equals the size and is the first one
        // outside.
        config.GetPackData(Data::TileType::PackCrystalBall, 1);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "No config found in CardPackConfig.yaml for type PackCrystalBall and level 1");
    }
    try {
        config.GetPackData(Data::TileType::Wood, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "No config found in CardPackConfig.yaml for type Wood");
    }
}

TEST(TileType, NamesAndClassificationsFollowTheNumbers) {
    EXPECT_EQ(Data::ToString(Data::TileType::PackCrystalBall), "PackCrystalBall");
    // A number without a name is printed as its digits instead of failing.
    EXPECT_EQ(Data::ToString(static_cast<Data::TileType>(12)), "12");
    Data::TileType parsed{};
    EXPECT_TRUE(Data::TryParse("BlacksmithCrafting_00_FishingRod", parsed));
    EXPECT_EQ(static_cast<int>(parsed), 40030);
    EXPECT_FALSE(Data::TryParse("coffee", parsed));
    // Checks the edges of the card pack range: 70999 is still inside, while 71000 and 69999 are
    // just outside.
    EXPECT_TRUE(Data::TileTypeExtensions::IsCardPack(static_cast<Data::TileType>(70999)));
    EXPECT_FALSE(Data::TileTypeExtensions::IsCardPack(static_cast<Data::TileType>(71000)));
    EXPECT_FALSE(Data::TileTypeExtensions::IsCardPack(static_cast<Data::TileType>(69999)));
    EXPECT_FALSE(Data::TileTypeExtensions::IsCardPack(Data::TileType::None));
}

}  // namespace
}  // namespace Pebblefen
