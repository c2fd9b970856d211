/*
 * Checks shop, currency pack and merge board data on small records, read from short YAML texts or
 * built in code. ReadYaml parses a text into a value tree and fills a typed record from it; the
 * tests then look at defaults, the lookup by level and the order of grid entries. The grid tests
 * rest on one mapping: row r, column c of GridMatrix lies at position (c - 5, 5 - r, 0). No state
 * is shared between tests.
 */
#include <gtest/gtest.h>

#include "data/DefinitionReaders.h"
#include "data/MergeGridConfig.h"
#include "data/MergeGridData.h"
#include "data/ShopConfigData.h"

namespace Pebblefen {
namespace {

// T must be default-constructible and have a Read overload for a RecordReader, which the compiler
// picks by the type of out. The load context ends with the call, so a test judges the reading by
// the record's values alone.
template <class T>
T ReadYaml(const std::string& text) {
    Data::LoadContext context;
    Engine::Value tree = Engine::ParseYaml(text, "test.yaml");
    T out;
    Data::RecordReader reader(tree, context, "test");
    Read(reader, out);
    return out;
}

TEST(ShopDefinition, MissingFlashSaleKeysKeepTheDefaults) {
    auto shop = ReadYaml<Data::ShopDefinition>("NameTag: SHOP\n");
    EXPECT_TRUE(shop.IsEnabled);
    EXPECT_TRUE(shop.IncludeFlashSaleItems);
    EXPECT_EQ(shop.FlashSaleRefreshInHours, 12);
    EXPECT_TRUE(shop.AllowFlashSaleRushRefresh);
    EXPECT_EQ(shop.FlashSaleRushRefreshGemCost, 10);
}

TEST(ShopPackDefinition, APackWithoutTheStoreKeyIsAStorePack) {
    auto pack = ReadYaml<Data::ShopPackDefinition>("Qty: 20\n");
    EXPECT_TRUE(pack.IsIAP);
    // Currency holds Gems even though the pack is a store pack, so Currency alone does not tell
    // how a pack is sold.
    EXPECT_EQ(pack.Currency, Data::ShopPackDefinition::PackCurrency::Gems);
}

// Producer keys 1, 3 and 5: the highest key not above the shop's level is in force.
struct ShopLevelCase {
    int shopLevel;
    int capacityInForce;  // -1: none
};
class ShopProducerInForce : public testing::TestWithParam<ShopLevelCase> {};

TEST_P(ShopProducerInForce, PicksTheHighestKeyNotAboveTheLevel) {
    // The keys are written out of order, so the result can't depend on their order in the text.
    // Each capacity equals its key and so shows which entry was picked.
    auto category = ReadYaml<Data::ShopProducerDefinition>(
        "Producer:\n  5: {Capacity: 5}\n  1: {Capacity: 1}\n  3: {Capacity: 3}\n");
    const Data::ProducerData* producer = category.ProducerForLevel(GetParam().shopLevel);
    if (GetParam().capacityInForce < 0) {
        EXPECT_EQ(producer, nullptr);
        return;
    }
    ASSERT_NE(producer, nullptr);
    EXPECT_EQ(producer->Capacity, GetParam().capacityInForce);
}

// Level 0 lies below the lowest key and gets no producer, 1 and 5 hit a key exactly, 4 falls back
// to 3, and 9 stays on the last key, 5.
INSTANTIATE_TEST_SUITE_P(Levels, ShopProducerInForce,
                         testing::Values(ShopLevelCase{0, -1}, ShopLevelCase{1, 1}, ShopLevelCase{4, 3},
                                         ShopLevelCase{5, 5}, ShopLevelCase{9, 5}));

// The first call to CachedName() fixes the name. A later change of AssetName stays invisible until
// OnValidate() is called.
TEST(CurrencyPackData, CachedNameIsTakenOnceAndKept) {
    Data::CurrencyPackData pack;
    pack.AssetName = "CoinPack";
    EXPECT_EQ(pack.CachedName(), "CoinPack");
    pack.AssetName = "Renamed";
    EXPECT_EQ(pack.CachedName(), "CoinPack");
    pack.OnValidate();
    EXPECT_EQ(pack.CachedName(), "Renamed");
}

TEST(MergeGridConfig, AnAllEmptyMatrixHasNoStartItems) {
    Data::MergeGridConfig config;
    EXPECT_TRUE(config.GridList().empty());
}

TEST(MergeGridConfig, SlotPositionsRunFromTopLeftToBottomRight) {
    Data::MergeGridConfig config;
    EXPECT_EQ(config.GridMatrix[0][0].Position, (Data::Int3{-5, 5, 0}));
    // Columns count to the right from x = -5 and rows count down from y = 5, so row 8, column 6
    // gives x = 6 - 5 = 1 and y = 5 - 8 = -3.
    EXPECT_EQ(config.GridMatrix[8][6].Position, (Data::Int3{1, -3, 0}));
}

TEST(MergeGridConfig, GridListGoesRowByRow) {
    // The entries are listed in the reverse of the expected order, and each has its own level as a
    // tag: row 0 column 2 (level 3) comes first, then row 0 column 6 (level 2), then row 1 column
    // 0 (level 1).
    auto config = ReadYaml<Data::MergeGridConfig>(R"(
Identifier: Inventory
GridMatrix:
  - {Row: 1, Column: 0, Type: Wood, Level: 1}
  - {Row: 0, Column: 6, Type: Wood, Level: 2}
  - {Row: 0, Column: 2, Type: Wood, Level: 3, IsTrapped: true, Hitpoints: 2}
)");
    auto list = config.GridList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Level, 3);
    EXPECT_EQ(list[0].Position, (Data::Int3{-3, 5, 0}));
    EXPECT_TRUE(list[0].IsTrapped);
    EXPECT_EQ(list[1].Level, 2);
    EXPECT_EQ(list[2].Level, 1);
    EXPECT_EQ(list[2].Position, (Data::Int3{-5, 4, 0}));
}

TEST(MergeGridConfig, ConvertingTheOldListPlacesEntriesAtTheirPositions) {
    Data::MergeGridConfig config;
    Data::GridEntry entry;
    entry.Type = Data::TileType::Wood;
    // The mapping run backwards: column = -2 + 5 = 3, row = 5 - 1 = 4.
    entry.Position = {-2, 1, 0};  // row 4, column 3
    config.Grid = {entry};
    config.ConvertToMatrix();
    EXPECT_EQ(config.Version, 1);
    EXPECT_TRUE(config.Grid.empty());
    EXPECT_FALSE(config.GridMatrix[4][3].IsEmpty);
    EXPECT_EQ(config.GridMatrix[4][3].Type, Data::TileType::Wood);
    EXPECT_EQ(config.GridList().size(), 1u);

    // The list is filled again to show that Version guards the conversion: the entry stays in
    // Grid.
    config.Grid = {entry};
    config.ConvertToMatrix();  // version 1 already: nothing happens
    EXPECT_EQ(config.Grid.size(), 1u);
}

TEST(MergeGridData, ANewBoardWaitsToBeSeeded) {
    Data::MergeGridData board;
    EXPECT_TRUE(board.ShouldSeedGrid);
    EXPECT_TRUE(board.MergeGrid.empty());
    EXPECT_TRUE(board.RewardQueue.empty());
}

TEST(MergeGridData, CellsHoldOneItemEach) {
    Data::MergeGridData board;
    Data::MergeTileData wood;
    wood.Type = Data::TileType::Wood;
    board.Add({0, 0, 0}, wood);
    board.Add({1, 0, 0}, wood);
    // Adding to a taken cell throws and does not replace the item. For an empty cell, Get throws
    // too, while Remove just returns false.
    EXPECT_THROW(board.Add({0, 0, 0}, wood), std::invalid_argument);
    EXPECT_TRUE(board.ContainsKey({0, 0, 0}));
    EXPECT_EQ(board.Get({1, 0, 0}).Type, Data::TileType::Wood);
    EXPECT_THROW(board.Get({2, 0, 0}), std::out_of_range);
    EXPECT_FALSE(board.Remove({2, 0, 0}));
    EXPECT_EQ(board.KeysAndValues().size(), 2u);
    EXPECT_TRUE(board.Remove({0, 0, 0}));
    // One item is left by now, so front() does not depend on the order in which the cells are
    // returned.
    EXPECT_EQ(board.KeysAndValues().front().first, (Data::GridPos{1, 0, 0}));
}

}  // namespace
}  // namespace Pebblefen
