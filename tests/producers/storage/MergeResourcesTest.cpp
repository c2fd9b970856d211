// What the player can obtain: the board's counts and storage together, consumables left out,
// and each producer type at its best level.
#include "producers/storage/MergeResources.h"

#include <gtest/gtest.h>

#include "producers/storage/StorageTestSupport.h"

namespace {

using namespace StorageTest;

// Checks how the supplies of board and storage merge into one view of what the player can get.
// Tests set the board's fields, put tiles in with Store where needed, and then query
// MergeResources. Resource sets are joined and stripped of consumables, while producers are joined
// by type with the better level kept. Storage contributes what a stored producer makes but not the
// producer itself, so ProducerWood is missing from the expected set while the board's
// ProducerStone stays.
TEST(MergeResources, JoinsTheBoardAndStorageWithoutConsumables) {
    StorageWorld world;
    world.board->resources = {Pebblefen::Data::TileType::ProducerStone, Pebblefen::Data::TileType::Stone};
    world.Store(Pebblefen::Data::TileType::ProducerWood, 1);  // makes Wood and Gold, a consumable
    EXPECT_EQ(world.resources->GetAvailableResources(),
              Types({Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Stone,
                     Pebblefen::Data::TileType::ProducerStone}));

    // Gold now comes from both sides, so filtering the stored share alone would not be enough.
    world.board->resources.insert(Pebblefen::Data::TileType::Gold);
    EXPECT_FALSE(world.resources->GetAvailableResources().contains(Pebblefen::Data::TileType::Gold))
        << "from the board neither";
}

TEST(MergeResources, IsOrderedByTheTypesNumber) {
    StorageWorld world;
    world.board->resources = {Pebblefen::Data::TileType::ProducerWood, Pebblefen::Data::TileType::Clay,
                              Pebblefen::Data::TileType::Wood};
    // One named result supplies both iterators below, so they belong to the same container. The
    // vector makes order part of the comparison: ProducerWood is given first and must come out
    // last.
    const auto resources = world.resources->GetAvailableResources();
    EXPECT_EQ(std::vector<Pebblefen::Data::TileType>(resources.begin(), resources.end()),
              (std::vector<Pebblefen::Data::TileType>{Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Clay,
                                                      Pebblefen::Data::TileType::ProducerWood}));
}

struct BestCase {
    const char* name;
    int boardLevel;
    int storedLevel;
    bool boardWins;
};

class BestProducer : public testing::TestWithParam<BestCase> {};

// StorageHigher needs the world to start below experience level 3, because from there ProducerWood
// 1 is locked into storage and would drop out of the second query.
TEST_P(BestProducer, IsTheStrictlyHigherLevelTheBoardsOnATie) {
    const BestCase& c = GetParam();
    StorageWorld world;
    // The board's definition is its own copy, so the winner can be told apart on a tie.
    const Pebblefen::Data::TileData boardLevel =
        world.data->TileConfig().GetTileData(Pebblefen::Data::TileType::ProducerWood, c.boardLevel);
    // The map holds a pointer to the local copy, which therefore has to outlive both queries.
    world.board->producers = {{Pebblefen::Data::TileType::ProducerWood, &boardLevel}};
    world.board->unlockedProducers = world.board->producers;
    world.Store(Pebblefen::Data::TileType::ProducerWood, c.storedLevel);
    for (const auto& producers :
         {world.resources->GetAvailableProducers(), world.resources->GetNonStorageLockedProducers()}) {
        ASSERT_EQ(producers.size(), 1u);
        const Pebblefen::Data::TileData* best = producers.at(Pebblefen::Data::TileType::ProducerWood);
        // In the Equal case both candidates have level 1, so only the address tells which one was
        // kept.
        EXPECT_EQ(best == &boardLevel, c.boardWins);
        EXPECT_EQ(best->Level, std::max(c.boardLevel, c.storedLevel));
    }
}

INSTANTIATE_TEST_SUITE_P(MergeResources, BestProducer,
                         testing::Values(BestCase{"StorageHigher", 0, 1, false}, BestCase{"BoardHigher", 1, 0, true},
                                         BestCase{"Equal", 1, 1, true}),
                         [](const testing::TestParamInfo<BestCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(MergeResources, StoredProducersTheBoardLacksAreAdded) {
    StorageWorld world;
    const Pebblefen::Data::TileData& stone =
        world.data->TileConfig().GetTileData(Pebblefen::Data::TileType::ProducerStone, 0);
    world.board->producers = {{Pebblefen::Data::TileType::ProducerStone, &stone}};
    // No type is on both sides, so nothing competes: one from the board plus one from storage
    // makes 2.
    world.Store(Pebblefen::Data::TileType::ProducerClay, 0);
    const auto producers = world.resources->GetAvailableProducers();
    EXPECT_EQ(producers.size(), 2u);
    EXPECT_TRUE(producers.contains(Pebblefen::Data::TileType::ProducerClay));
}

}  // namespace
