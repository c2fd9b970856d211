// Energy prices of retired producers' leftovers: taps per item through the producer map, the
// depth limit, free producers, capacity below 1, and the running rounding of a list.
#include <gtest/gtest.h>

#include <vector>

#include "data/TileConfigData.h"
#include "tasks/retirement/RetirementPricing.h"

namespace {

using Pebblefen::Data::ProducerData;
using Pebblefen::Data::TileConfigData;
using Pebblefen::Data::TileData;
using Pebblefen::Data::TileType;
using Pebblefen::Tasks::RetirementPricing;

ProducerData::ProducedItem Makes(TileType type, int level, int weight, int amount = 1) {
    ProducerData::ProducedItem item;
    item.Type = type;
    item.Level = level;
    item.Weight = weight;
    item.Amount = amount;
    return item;
}

TileData Level(int level, std::optional<std::vector<ProducerData::ProducedItem>> makes = std::nullopt,
               int capacity = 10, int energyCost = 1) {
    TileData data;
    data.Level = level;
    if (makes) {
        data.Producer.emplace();
        data.Producer->ProducedItems = std::move(makes);
        data.Producer->Capacity = capacity;
        data.Producer->ProducerEnergyCost = energyCost;
    }
    return data;
}

// Coffee producer: L0 makes Coffee 0 and 1 (weights 3 and 1); L1 makes Coffee 2 and a crate
// (ProducerBaking L0, energy free, capacity 0) that makes BakedGoods 1.
TileConfigData Config() {
    TileConfigData config;
    config.Tiles[TileType::ProducerCoffee] = {
        Level(0, std::vector{Makes(TileType::Coffee, 0, 3), Makes(TileType::Coffee, 1, 1)}),
        Level(1, std::vector{Makes(TileType::Coffee, 2, 1), Makes(TileType::ProducerBaking, 0, 1),
                             Makes(TileType::None, 0, 5)})};
    config.Tiles[TileType::ProducerBaking] = {Level(0, std::vector{Makes(TileType::BakedGoods, 1, 1)}, 0, 0)};
    config.Tiles[TileType::Coffee] = {Level(0), Level(1), Level(2), Level(3)};
    config.Tiles[TileType::BakedGoods] = {Level(0), Level(1), Level(2)};
    // A producer nothing maps, two products of weights 3 and 1 at level 0.
    config.Tiles[TileType::ProducerGroceries] = {
        Level(0, std::vector{Makes(TileType::Groceries, 0, 3), Makes(TileType::Sandwich, 0, 1)})};
    config.Tiles[TileType::Groceries] = {Level(0), Level(1), Level(2)};
    return config;
}

TEST(RetirementPricing, TheTopLevelMapsFirstThenTheProducersItMakesAtTheirLowestLevel) {
    const auto config = Config();
    const auto map = RetirementPricing::GetProducersByItem(config, {TileType::ProducerCoffee});
    ASSERT_EQ(map.count(TileType::Coffee), 1u);
    EXPECT_EQ(map.at(TileType::Coffee).first, TileType::ProducerCoffee);
    EXPECT_EQ(map.at(TileType::Coffee).second->Level, 1);  // the top level wins over level 0
    EXPECT_EQ(map.at(TileType::BakedGoods).first, TileType::ProducerBaking);
    EXPECT_EQ(map.at(TileType::ProducerBaking).first, TileType::ProducerCoffee);
    EXPECT_EQ(map.count(TileType::None), 0u);
    EXPECT_EQ(map.count(TileType::Groceries), 0u);  // only the given roots
}

struct ValueCase {
    const char* name;
    TileType type;
    int level;
    int depth;
    float value;
    bool free;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class EnergyValues : public testing::TestWithParam<ValueCase> {};

TEST_P(EnergyValues, AreTapsPerItem) {
    const auto config = Config();
    const auto map =
        RetirementPricing::GetProducersByItem(config, {TileType::ProducerCoffee, TileType::ProducerGroceries});
    const ValueCase& c = GetParam();
    EXPECT_FLOAT_EQ(RetirementPricing::EnergyValue(c.type, c.level, map, c.depth), c.value);
    EXPECT_EQ(RetirementPricing::IsFree(c.type, map, c.depth), c.free);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnergyValues,
                         testing::Values(
                             // Groceries: total = 3/4 + 1/4 = 1 level-0 item per tap; a level-2 item is 4 taps.
                             ValueCase{"ALevelTwoItemOfAProducerNothingMakes", TileType::Groceries, 2, 0, 4.0f, false},
                             // Coffee L1 makes Coffee 2 and the crate, half each (None weighs nothing): 2.5 level-0
                             // items per tap, so a Coffee 3 is 8 / 2.5 taps.
                             ValueCase{"ALevelThreeCoffee", TileType::Coffee, 3, 0, 3.2f, false},
                             // BakedGoods 1: 1 tap of the crate (2 level-0 items a tap), the crate itself 0.4 coffee
                             // taps over a capacity of 0, counted as 1: 1 x (0.4 / 1 + 1). The crate is free, but
                             // the coffee producer that makes it is not.
                             ValueCase{"ThroughAProducerThatIsMadeWithCapacityZero", TileType::BakedGoods, 1, 0, 1.4f,
                                       false},
                             ValueCase{"BeyondTheDepthLimitNothing", TileType::Coffee, 1, 5, 0.0f, false},
                             ValueCase{"AtTheDepthLimitStillPriced", TileType::Coffee, 1, 4, 0.8f, false},
                             ValueCase{"AnUnmappedItemIsWorthNothing", TileType::Magic, 0, 0, 0.0f, false}),
                         [](const testing::TestParamInfo<ValueCase>& row) { return std::string(row.param.name); });

// Coffee items priced one after another against one producer. Products of amount 0 only weigh:
// a producer making Coffee 0 (amount 1) with weight a and a dummy (amount 0) with weight b is
// worth a / (a + b) level-0 items per tap, so a level-k Coffee is 2^k (a + b) / a taps.
struct PriceCase {
    const char* name;
    int weight, dummyWeight;
    int energyCost;
    std::vector<int> levels;
    std::vector<int> prices;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class Prices : public testing::TestWithParam<PriceCase> {};

TEST_P(Prices, FollowTheRunningTotal) {
    const PriceCase& c = GetParam();
    TileConfigData config;
    config.Tiles[TileType::ProducerCoffee] = {
        Level(0, std::vector{Makes(TileType::Coffee, 0, c.weight), Makes(TileType::BakedGoods, 0, c.dummyWeight, 0)},
              10, c.energyCost)};
    config.Tiles[TileType::Coffee] = {Level(0), Level(1), Level(2), Level(3)};
    const auto map = RetirementPricing::GetProducersByItem(config, {TileType::ProducerCoffee});
    std::vector<RetirementPricing::Item> items;
    for (int level : c.levels) items.emplace_back(TileType::Coffee, level);
    EXPECT_EQ(RetirementPricing::PriceItems(items, map), c.prices);
}

INSTANTIATE_TEST_SUITE_P(Cases, Prices,
                         testing::Values(
                             // 8/3 taps, 2.4 after the factor; running 2.4, 4.8, 7.2 round to 2, 5, 7.
                             PriceCase{"ThreeItemsOf2Point4AreTwoThreeTwo", 3, 5, 1, {0, 0, 0}, {2, 3, 2}},
                             // 25/9 taps, 2.5 after the factor: halves go to even.
                             PriceCase{"ASingleItemOf2Point5IsTwo", 9, 16, 1, {0}, {2}},
                             // A free producer: 3 taps are 2.7, a tenth is 0.27, raised to 1.
                             PriceCase{"AFreeProducersItemOfThreeTapsIsOne", 1, 2, 0, {0}, {1}},
                             // 30 taps: 27, a tenth 2.7, rounded to 3.
                             PriceCase{"AFreeProducersItemOfThirtyTapsIsThree", 1, 14, 0, {1}, {3}},
                             PriceCase{"PricesAddUpToTheRoundedTotal", 1, 0, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
                             PriceCase{"AnEmptyListHasNoPrices", 1, 0, 1, {}, {}}),
                         [](const testing::TestParamInfo<PriceCase>& row) { return std::string(row.param.name); });

TEST(RetirementPricing, UnmappedItemsArePricedZeroEvenFromAFreeProducer) {
    TileConfigData config;
    config.Tiles[TileType::ProducerCoffee] = {Level(0, std::vector{Makes(TileType::Coffee, 0, 1)}, 10, 0)};
    const auto map = RetirementPricing::GetProducersByItem(config, {TileType::ProducerCoffee});
    EXPECT_EQ(RetirementPricing::PriceItems({{TileType::Magic, 2}, {TileType::Coffee, 0}}, map),
              (std::vector<int>{0, 1}));
}

}  // namespace
