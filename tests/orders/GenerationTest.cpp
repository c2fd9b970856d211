// Generated orders: the random generator's value tables (energy costs included), its budget and
// window search, the requirement-count weights and the fallback order; over a tile configuration
// of the test's own, with a random source that always draws the lowest value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "board/IMergeGridCountCache.h"
#include "core/RemoteSettingsTestSupport.h"
#include "data/RandomUtil.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "orders/IOrderSettings.h"
#include "orders/generation/RandomOrderGenerator.h"
#include "orders/generation/RandomOrderGeneratorCache.h"
#include "platform/async/Scheduler.h"
#include "producers/ProducerTestPack.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Orders;
using Range = Data::DynamicOrderData::RangeType;
using Key = RandomOrderGeneratorCache::OrderCacheKey;
using RewardsTest::CountingSaveManager;

// A plain item of one level. The order value is what gold budgets are compared with and what a
// gold reward adds up; there is no producer part.
Data::TileData Level(int level, int orderValue) {
    Data::TileData d;
    d.Level = level;
    d.OrderRewardValue = orderValue;
    return d;
}

// A producer tile whose drops are given as type, level and weight. Its order value of -1 keeps the
// producer itself out of the items an order may ask for, the same value the shorter-order test
// uses to rule items out.
Data::TileData Producer(int capacity, std::vector<std::tuple<Data::TileType, int, int>> items) {
    Data::TileData d;
    d.OrderRewardValue = -1;
    Data::ProducerData p;
    p.Capacity = capacity;
    std::vector<Data::ProducerData::ProducedItem> made;
    for (auto [type, level, weight] : items) {
        Data::ProducerData::ProducedItem item;
        item.Type = type;
        item.Level = level;
        item.Weight = weight;
        made.push_back(item);
    }
    p.ProducedItems = made;
    d.Producer = p;
    return d;
}

// Coffee (values 1, 3, 7, 15, 30) from a coffee producer that drops level 0 three times in four
// and level 1 once; baked goods (2, 5, 11) from a baking producer of capacity 0, which a groceries
// producer makes; chocolate (4) from a producer whose weights are all 0.
Data::TileConfigData Config() {
    Data::TileConfigData c;
    // The position in a chain is the item's level, so both must be kept in step when a value is
    // added.
    c.Tiles.Insert(Data::TileType::Coffee, {Level(0, 1), Level(1, 3), Level(2, 7), Level(3, 15), Level(4, 30)});
    c.Tiles.Insert(Data::TileType::BakedGoods, {Level(0, 2), Level(1, 5), Level(2, 11)});
    c.Tiles.Insert(Data::TileType::ChocolateDesserts, {Level(0, 4)});
    c.Tiles.Insert(Data::TileType::ProducerCoffee,
                   {Producer(4, {{Data::TileType::Coffee, 0, 3}, {Data::TileType::Coffee, 1, 1}})});
    c.Tiles.Insert(Data::TileType::ProducerBaking, {Producer(0, {{Data::TileType::BakedGoods, 0, 1}})});
    c.Tiles.Insert(Data::TileType::ProducerGroceries, {Producer(2, {{Data::TileType::ProducerBaking, 0, 1}})});
    c.Tiles.Insert(Data::TileType::ProducerCacao, {Producer(3, {{Data::TileType::ChocolateDesserts, 0, 0}})});
    return c;
}

// Maps each type to its level 0 data. The map stores pointers into the configuration, so that
// configuration must outlive the map and its chains must not be reallocated while the map is in
// use.
RandomOrderGeneratorCache::ProducerMap ProducersOf(const Data::TileConfigData& c, std::vector<Data::TileType> types) {
    RandomOrderGeneratorCache::ProducerMap map;
    for (Data::TileType t : types) map[t] = &c.GetTileData(t, 0);
    return map;
}

TEST(RandomOrderCache, EnergyCostsAreTapsToMakeAnItemPlusTheShareOfItsProducersOwnCost) {
    const auto config = Config();
    RandomOrderGeneratorCache cache;
    // Starts capturing before Refresh, since the message checked at the end is logged during it.
    RemoteSettingsTest::LogCapture log;
    cache.Refresh(config, ProducersOf(config, {Data::TileType::ProducerCoffee, Data::TileType::ProducerBaking,
                                               Data::TileType::ProducerGroceries, Data::TileType::ProducerCacao}));
    // share 0.75 x 1 + 0.25 x 2 = 1.25 level-0 coffees a tap: 2^L / 1.25, truncated.
    EXPECT_EQ(cache.EnergyCost(Data::TileType::Coffee, 0), 0);
    // The truncation at work: 2 / 1.25 = 1.6 becomes 1 here, 8 / 1.25 = 6.4 becomes 6 for level 3,
    // and 16 / 1.25 = 12.8 becomes 12 for level 4. Level 0 gives 0.8 and so costs nothing.
    EXPECT_EQ(cache.EnergyCost(Data::TileType::Coffee, 1), 1);
    EXPECT_EQ(cache.EnergyCost(Data::TileType::Coffee, 3), 6);
    EXPECT_EQ(cache.EnergyCost(Data::TileType::Coffee, 4), 12);
    // The baking producer is made by the groceries producer (1 tap), spread over a capacity of 0
    // taken as 1: each baked good costs 2^L x (1 / 1 + 1).
    EXPECT_EQ(cache.EnergyCost(Data::TileType::BakedGoods, 0), 2);
    EXPECT_EQ(cache.EnergyCost(Data::TileType::BakedGoods, 2), 8);
    // Weights of 0: no finite cost, priced as nothing.
    EXPECT_EQ(cache.EnergyCost(Data::TileType::ChocolateDesserts, 0), 0);
    // The list names what the given producers can make, so the baking producer appears because the
    // groceries producer drops it, while producers that nothing makes are absent.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info,
                        "Refreshing random order cache with available resources: "
                        "ProducerBaking, Coffee, BakedGoods, ChocolateDesserts"),
              1);
}

TEST(RandomOrderCache, KeysAreSortedByRangeValueKindAndLevelAndFoundByPrefix) {
    const auto config = Config();
    RandomOrderGeneratorCache cache;
    cache.Refresh(config, ProducersOf(config, {Data::TileType::ProducerCoffee, Data::TileType::ProducerBaking}));
    const auto& keys = cache.Keys();
    ASSERT_EQ(keys.size(), 16u);  // 8 candidates, a gold and an energy key each
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(keys.front(), (Key{Range::GoldReward, 1, Data::TileType::Coffee, 0}));
    // The gold values run 1, 2, 3, 5, 7, 11, 15, 30, so the search for 4 lands on the first key
    // not below it, the 5 at index 3. Values of different kinds are interleaved, which is why
    // value sorts before kind.
    EXPECT_EQ(keys[cache.FindCacheIndex(Range::GoldReward, 4)],
              (Key{Range::GoldReward, 5, Data::TileType::BakedGoods, 1}));
    // The energy keys follow the eight gold keys, so the lowest energy search starts at index 8.
    EXPECT_EQ(cache.FindCacheIndex(Range::Energy, 0), 8);
    // A value above them all gives the size of the list, which is not a readable index; callers
    // have to check for it.
    EXPECT_EQ(cache.FindCacheIndex(Range::Energy, 1000), 16);
    // Without the groceries producer nothing makes the baking producer: no extra share.
    EXPECT_EQ(cache.EnergyCost(Data::TileType::BakedGoods, 1), 2);
}

// The coffee producer and the baking producer make each other, so a cost that followed makers
// without remembering where it had been would never finish.
TEST(RandomOrderCache, AnItemNoProducerMakesCostsNothingAndAProducerRingEnds) {
    Data::TileConfigData c;
    c.Tiles.Insert(Data::TileType::Coffee, {Level(0, 1)});
    c.Tiles.Insert(Data::TileType::ProducerCoffee,
                   {Producer(1, {{Data::TileType::Coffee, 0, 1}, {Data::TileType::ProducerBaking, 0, 1}})});
    c.Tiles.Insert(Data::TileType::ProducerBaking, {Producer(1, {{Data::TileType::ProducerCoffee, 0, 1}})});
    RandomOrderGeneratorCache cache;
    const auto producers = ProducersOf(c, {Data::TileType::ProducerCoffee, Data::TileType::ProducerBaking});
    // Coffee: 2 taps (share 0.5) times (the coffee producer's cost over capacity 1, plus 1). The
    // coffee producer costs 1 tap of the baking producer times (its cost, 2, plus 1) = 3; the
    // baking producer's own cost stops where the ring comes back to the coffee producer.
    EXPECT_EQ(cache.ComputeEnergyCost(Data::TileType::Coffee, c.GetTileData(Data::TileType::Coffee, 0), producers), 8);
    RemoteSettingsTest::LogCapture log;
    // Only the type decides which producer is looked for. The coffee data is there just to fill
    // the argument, and the missing producer gives 0 and one logged error instead of an exception.
    EXPECT_EQ(cache.ComputeEnergyCost(Data::TileType::Sandwich, c.GetTileData(Data::TileType::Coffee, 0), producers),
              0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "No producer found for tile Sandwich"), 1);
}

// ---- The random generator ------------------------------------------------------------------------

// Always the lowest value: a budget at the window's low end, shuffles that keep the order, and
// weights that pick the first index whose weight is above 0.
class LowestDraws final : public IRandomSource {
public:
    float RangeInclusive(float min, float) override { return min; }
    // Also decides the number of items: for weights "0,100" the draw skips the zero weight and
    // picks the second index, giving two items.
    int Range(int min, int) override { return min; }
};

class Settings final : public IOrderSettings {
public:
    std::string DynamicOrderRequirementWeights() override { return weights; }
    bool IsSocialEnabled() override { return true; }
    std::string DynamicOrdersTaskTrigger() override { return {}; }
    std::string SocialFeedOrderTrigger() override { return {}; }
    bool IsOrderErrorPanicEnabled() override { return false; }
    // These are the same numbers the generator falls back to, so a test of the fallback has to set
    // another text or it could not tell the two apart.
    std::string weights = "60,25,15";
};

class Space final : public Board::IMergeGridCountCache {
public:
    int MergableSpace() const override { return space; }
    // A whole board's worth of room by default, so size does not limit the picks in tests that
    // leave it alone. The fallback report repeats this number.
    int space = 63;
};

// Offers the producer map to the generator; a test changes the map to make a new producer set
// appear. The resource set stays empty, so the value tables in these tests come from the map
// alone. The base class is named from the outer namespace because this class shares its name with
// the inner one.
class Producers final : public Pebblefen::Producers::IMergeResources {
public:
    std::set<Data::TileType> GetAvailableResources() override { return {}; }
    ProducerMap GetAvailableProducers() override { return map; }
    ProducerMap map;
};

// Everything a generator needs, with the services left open so that a test can change settings,
// records and tile values. The configuration is stored first and the producer map built from that
// stored copy, because the map points into it; building it from a temporary would leave the
// pointers dangling.
struct GeneratorWorld {
    explicit GeneratorWorld(std::vector<Data::TileType> producerTypes = {Data::TileType::ProducerCoffee,
                                                                         Data::TileType::ProducerBaking}) {
        data->tiles = Config();
        producers->map = ProducersOf(data->tiles, std::move(producerTypes));
    }
    // The generator is made at the first call, and its first value table with it. Tile values must
    // therefore be changed before that call, as the window and shorter-order tests do.
    RandomOrderGenerator& Generator() {
        if (!generator)
            generator = std::make_shared<RandomOrderGenerator>(data, orders, settings, random, space, producers, player,
                                                               analytics, scheduler);
        return *generator;
    }
    // A slot with a budget from min to max, in gold unless told otherwise. Fields not set here
    // keep their defaults, and tests of caps, growth or the number of items set them afterwards.
    static Data::DynamicOrderData::SlotEntry Slot(int min, int max, Range range = Range::GoldReward) {
        Data::DynamicOrderData::SlotEntry slot;
        slot.Id = "Random1";
        slot.RangeType = range;
        slot.Min = min;
        slot.Max = max;
        return slot;
    }
    // Turns requirements into text such as "Coffee 0, BakedGoods 1", in the order they were
    // picked. Quantities are left out and checked separately where they matter.
    static std::string Describe(const std::vector<Data::TaskRequirement>& list) {
        std::string out;
        for (const auto& r : list)
            out += (out.empty() ? "" : ", ") + Data::ToString(r.Type()) + " " + std::to_string(r.Level());
        return out;
    }
    // The worker's rebuild done, then the frame that installs it.
    void AwaitRebuild() {
        // The order matters: a frame run before the worker has finished would find no table to
        // install, and the test would then depend on timing.
        Generator().WaitForWorker();
        // Raised before use, so time moves on by a sixtieth of a second with each frame and never
        // repeats.
        ++frame;
        scheduler->RunFrame({frame / 60.0, frame / 60.0, static_cast<std::uint64_t>(frame)});
    }
    std::uint64_t frame = 0;

    // Declared before the producers, and so destroyed after them, since their map points into
    // these tiles.
    std::shared_ptr<ProducerTest::PackData> data = std::make_shared<ProducerTest::PackData>();
    std::shared_ptr<CountingSaveManager<Data::OrderState>> orders =
        std::make_shared<CountingSaveManager<Data::OrderState>>();
    std::shared_ptr<CountingSaveManager<Data::PlayerState>> player =
        std::make_shared<CountingSaveManager<Data::PlayerState>>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<LowestDraws> random = std::make_shared<LowestDraws>();
    std::shared_ptr<Space> space = std::make_shared<Space>();
    std::shared_ptr<Producers> producers = std::make_shared<Producers>();
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    // Declared last, so it is released before the world lets go of the services and tiles it works
    // with.
    std::shared_ptr<RandomOrderGenerator> generator;
};

// The scale is raised to the power of the player's level and multiplied with both ends of the
// budget. A cap of 0 means no cap.
struct BudgetCase {
    const char* name;
    float scale;
    int xpLevel;
    int min, minCap, max, maxCap;
    int expectedMin, expectedMax;
};

class BudgetTable : public testing::TestWithParam<BudgetCase> {};

TEST_P(BudgetTable, GrowsWithThePlayersLevelWithinItsCaps) {
    const auto& c = GetParam();
    GeneratorWorld w;
    w.player->record.XpLevel = c.xpLevel;
    auto slot = GeneratorWorld::Slot(c.min, c.max);
    slot.PlayerLevelScale = c.scale;
    slot.MinCap = c.minCap;
    slot.MaxCap = c.maxCap;
    // The pair is the lower end first, then the upper one.
    EXPECT_EQ(w.Generator().Budget(slot), std::make_pair(c.expectedMin, c.expectedMax));
}

// The upper end grows in the same way: 300 x 2.5937 = 778.1 gives 778, and 40 gives 103, under its
// cap of 400. In MaxCapped the lower end grows to 25 and is cut back to 10. MaxCapBelowMin shows
// the order of the steps: 90 is first capped to 30 and then raised to the lower end, 50. In the
// last case the power is beyond what a float can hold, and converting that to int would be
// undefined without the clamp.
INSTANTIATE_TEST_SUITE_P(Generation, BudgetTable,
                         testing::Values(
                             // 100 x 1.1^10 = 259.37: capped to 200; no cap keeps 259.
                             BudgetCase{"MinCapped", 1.1f, 10, 100, 200, 300, 0, 200, 778},
                             BudgetCase{"NoCap", 1.1f, 10, 100, 0, 300, 0, 259, 778},
                             BudgetCase{"MaxCapped", 1.1f, 10, 10, 10, 40, 400, 10, 103},
                             BudgetCase{"LevelZero", 1.1f, 0, 10, 10, 40, 400, 10, 40},
                             BudgetCase{"MaxNeverBelowMin", 1, 0, 50, 0, 20, 0, 50, 50},
                             BudgetCase{"MaxCapBelowMin", 1, 0, 50, 0, 90, 30, 50, 50},
                             BudgetCase{"HugeGrowthIsClampedNotUndefined", 10, 400, 10, 0, 40, 0,
                                        std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Generation, ATwoItemOrderTakesACheapFirstItemAndALastOneNearWhatIsLeft) {
    GeneratorWorld w;
    // A zero weight for one item and all the weight on two makes the lowest draw choose two items.
    w.settings->weights = "0,100";
    // Budget 10: the first among values up to 8 (coffee 1), the last between 60 % and 100 % of
    // the 9 left (baked goods 5).
    const auto entry = w.Generator().GenerateOrder(GeneratorWorld::Slot(10, 40));
    EXPECT_EQ(GeneratorWorld::Describe(entry.RequirementList), "Coffee 0, BakedGoods 1");
    // The reward is the sum of the values picked, 1 + 5, and not the budget of 10. The 5 is
    // accepted because 60 % of 9 is 5.4, truncated to 5.
    EXPECT_EQ(entry.GoldReward, 6);
    // The length of a UUID written with its hyphens.
    EXPECT_EQ(entry.UniqueId.size(), 36u);
    EXPECT_EQ(entry.BuildingId, Data::BuildingId::None);
    EXPECT_EQ(entry.NpcId, Data::DialogCharacter::None);
}

TEST(Generation, ItemsOtherOrdersAskForAreAvoidedWhileOthersFit) {
    GeneratorWorld w;
    w.settings->weights = "0,100";
    Data::OrderState::ActiveOrderEntry other;
    Data::TaskRequirement coffee;
    // Coffee of level 3 is worth 15 and would not fit this budget anyway. What it does is mark the
    // whole kind as in use, so coffee 0, though not itself asked for, is passed over. Baked goods
    // 0 is taken for 2, leaving 8, and the last item must be worth 4 to 8, where baked goods 1 at
    // 5 comes first.
    coffee.Init(Data::TileType::Coffee, 3, 1);
    other.RequirementList = {coffee};
    w.orders->record.ActiveOrders["other"] = other;
    EXPECT_EQ(GeneratorWorld::Describe(w.Generator().GenerateOrder(GeneratorWorld::Slot(10, 40)).RequirementList),
              "BakedGoods 0, BakedGoods 1");
}

TEST(Generation, TheLastPassTakesAnItemInUseOrTooBigForTheBoard) {
    using Candidate = RandomOrderGenerator::Candidate;
    // Has to outlive the candidates, which hold pointers to its tile data.
    const auto config = Config();
    const Candidate coffee0{Data::TileType::Coffee, &config.GetTileData(Data::TileType::Coffee, 0)};
    const Candidate coffee1{Data::TileType::Coffee, &config.GetTileData(Data::TileType::Coffee, 1)};
    const Candidate baked0{Data::TileType::BakedGoods, &config.GetTileData(Data::TileType::BakedGoods, 0)};
    const std::set<RandomOrderGenerator::Item> inUse = {{Data::TileType::Coffee, 0}};
    const std::set<Data::TileType> inUseTypes = {Data::TileType::Coffee};
    // Runs the search over the given candidates with coffee 0 in use, and therefore coffee as a
    // kind, then writes the pick as text, with "none" for no result. The second argument is the
    // room left on the board.
    auto pick = [&](std::vector<Candidate> candidates, int remaining) {
        auto found = RandomOrderGenerator::FindPossibleRequirement(candidates, remaining, inUse, inUseTypes);
        return found ? Data::ToString(found->first) + " " + std::to_string(found->second->Level) : std::string("none");
    };
    EXPECT_EQ(pick({coffee0, coffee1, baked0}, 10), "BakedGoods 0");  // another kind first
    EXPECT_EQ(pick({coffee0, coffee1}, 10), "Coffee 1");              // then another item
    EXPECT_EQ(pick({coffee0}, 10), "Coffee 0");                       // then anything
    EXPECT_EQ(pick({coffee1, baked0}, 1), "BakedGoods 0");            // level 1 does not fit in 1 cell
    // The same item that was passed over one line earlier for lack of room is taken when there is
    // nothing else, so having candidates at all is enough to get a result.
    EXPECT_EQ(pick({coffee1}, 1), "Coffee 1");
    EXPECT_EQ(pick({}, 10), "none");
}

TEST(Generation, AFailedWindowIsRaisedByThirtyPercentOfTheSpan) {
    GeneratorWorld w;
    w.settings->weights = "100";
    // Budgets 1 and 4 find nothing below 2; 7 finds baked goods 5 (coffee 1 and 3 would be
    // below 60 %, and they are in use), the first value in [4, 7].
    Data::OrderState::ActiveOrderEntry other;
    Data::TaskRequirement coffee;
    coffee.Init(Data::TileType::Coffee, 0, 1);
    other.RequirementList = {coffee};
    w.orders->record.LastOrderServed = other;
    // These three values are moved to 100, far outside the window. Budget 1 then looks from 0 to 1
    // and budget 4 from 2 to 4, and both are empty. The step between budgets is 3, being 30 % of
    // 11 - 1. The changes come before the first Generator call because the table is built there.
    w.data->tiles.Tiles.Find(Data::TileType::Coffee)->at(0).OrderRewardValue = 100;
    w.data->tiles.Tiles.Find(Data::TileType::Coffee)->at(1).OrderRewardValue = 100;
    w.data->tiles.Tiles.Find(Data::TileType::BakedGoods)->at(0).OrderRewardValue = 100;
    std::vector<RandomOrderGenerator::Candidate> picks;
    // The arguments are one item, gold, the window from 1 to 11 and 63 cells. The picks come back
    // through the last argument, and the result only says whether there are any.
    ASSERT_TRUE(w.Generator().FindOrder(1, Range::GoldReward, 1, 11, 63, w.Generator().GetInUseTiles(), picks));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first, Data::TileType::BakedGoods);
    EXPECT_EQ(picks[0].second->Level, 1);
}

TEST(Generation, AnOrderWhoseLastItemFindsNothingIsMadeShorter) {
    GeneratorWorld w;
    // All the weight on the third index asks for three items.
    w.settings->weights = "0,0,100";
    // Only a value of 4: budget 10 buys two (10, then 6), the third finds nothing at 2.
    for (auto* chain :
         {w.data->tiles.Tiles.Find(Data::TileType::Coffee), w.data->tiles.Tiles.Find(Data::TileType::BakedGoods)})
        for (auto& level : *chain) level.OrderRewardValue = -1;
    // The only item left that an order may ask for, so it has to repeat within one order. After
    // two of them 2 is left, and the last item would have to be worth 1 to 2. The order is kept
    // with two items worth 8 together, although that is below the slot's lower end of 10.
    w.data->tiles.Tiles.Find(Data::TileType::Coffee)->at(2).OrderRewardValue = 4;
    EXPECT_EQ(GeneratorWorld::Describe(w.Generator().GenerateOrder(GeneratorWorld::Slot(10, 20)).RequirementList),
              "Coffee 2, Coffee 2");
}

TEST(Generation, AnEmptyWindowGivesTheFallbackOrderAndReportsIt) {
    GeneratorWorld w;
    RemoteSettingsTest::LogCapture log;
    // With both ends at 20 there is no budget to try, so the search ends before it looks at any
    // item. Coffee 3, worth 15, would otherwise lie within the 12 to 20 that a budget of 20
    // accepts.
    const auto entry = w.Generator().GenerateOrder(GeneratorWorld::Slot(20, 20));
    EXPECT_EQ(GeneratorWorld::Describe(entry.RequirementList), "Coffee 2");
    EXPECT_EQ(entry.RequirementList[0].QtyNeeded(), 1);
    // A fixed reward that belongs to the fallback order, not the 7 that coffee 2 is worth in this
    // configuration.
    EXPECT_EQ(entry.GoldReward, 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "No dynamic order was found, using default"), 1);
    ASSERT_EQ(w.analytics->Count("OrderAction"), 1);
    const auto& event = w.analytics->sent.back();
    EXPECT_EQ(event.Get("Type"), "Error");
    // The value reported is the room on the board, the same number that ends the details.
    EXPECT_EQ(event.Get("Value"), "63");
    EXPECT_EQ(event.Get("Details"), "numRequirements: 1, rangeType: GoldReward, min: 20, max: 20, mergeableSpace: 63");
}

TEST(Generation, EnergyOrdersAreBuiltFromTheEnergyKeys) {
    GeneratorWorld w;
    w.settings->weights = "100";
    // Read as gold, the same numbers would give another order: baked goods 0, worth 2, would be
    // the first between 2 and 4. The result therefore tells the two halves of the table apart.
    const auto entry = w.Generator().GenerateOrder(GeneratorWorld::Slot(4, 9, Range::Energy));
    // Budget 4: the last item between 2 and 4 taps, in key order baked goods 1 (2 taps), coffee 2
    // (3), baked goods 2 (4): the first of them.
    EXPECT_EQ(GeneratorWorld::Describe(entry.RequirementList), "BakedGoods 1");
}

struct WeightsCase {
    const char* name;
    std::string text;
    int maxRequirements;
    std::vector<float> weights;
    // The number of error messages expected. A rejected text is reported once, however many of its
    // pieces are used or bad.
    int errors;
};

class RequirementWeights : public testing::TestWithParam<WeightsCase> {};

TEST_P(RequirementWeights, AreTheFirstConfiguredWeightsOrTheDefaultsAsAWhole) {
    const auto& c = GetParam();
    GeneratorWorld w;
    w.settings->weights = c.text;
    // Capturing starts before the generator exists, so an error logged while it is being made
    // would also be counted.
    RemoteSettingsTest::LogCapture log;
    EXPECT_EQ(w.Generator().GetRequirementWeights(c.maxRequirements), c.weights);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, ""), c.errors);
}

// Rejection covers the whole text: in "50,x,20" the good 50 and 20 are thrown away too. The
// defaults are then cut to the number asked for, so two of them come back for "50,-1". When four
// are asked for and two configured, the result stays at two, so callers must go by its size and
// not by what they asked for.
INSTANTIATE_TEST_SUITE_P(Generation, RequirementWeights,
                         testing::Values(WeightsCase{"Configured", "50,30,20", 2, {50, 30}, 0},
                                         WeightsCase{"OnePieceBadRejectsTheWhole", "50,x,20", 3, {60, 25, 15}, 1},
                                         WeightsCase{"Empty", "", 3, {60, 25, 15}, 1},
                                         WeightsCase{"NegativeIsBad", "50,-1", 2, {60, 25}, 1},
                                         WeightsCase{"MoreAskedThanConfiguredLogsAndUsesAll", "70,30", 4, {70, 30}, 1},
                                         WeightsCase{"NoneAsked", "60,25,15", 0, {}, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Generation, MaxRequirementsOfZeroStillAsksForOneItem) {
    GeneratorWorld w;
    auto slot = GeneratorWorld::Slot(10, 40);
    // With a maximum of 0 the weight list is empty, as in the NoneAsked case, so there is nothing
    // to draw from and the count has to be held at one separately.
    slot.MaxRequirements = 0;
    EXPECT_EQ(w.Generator().DrawRequirementCount(slot), 1);
}

// ---- The rebuild on the worker -------------------------------------------------------------------

TEST(Generation, ANewProducerSetRebuildsTheTableOnTheWorkerAndInstallsItWhole) {
    // Starts with coffee alone: five levels with a gold and an energy key each make ten keys.
    GeneratorWorld w({Data::TileType::ProducerCoffee});
    auto& generator = w.Generator();
    // The first table is there without waiting for the worker or running a frame. It is not
    // counted as a rebuild either, since RebuildCount reads 1 after the next one.
    EXPECT_EQ(generator.Cache().Keys().size(), 10u);
    // The same producers: nothing to do.
    generator.CheckForCacheRefresh();
    EXPECT_FALSE(generator.IsRebuilding());

    // Only the map is replaced. The new pointers still lead into the same tile configuration,
    // which stays unchanged while the worker runs.
    w.producers->map = ProducersOf(w.data->tiles, {Data::TileType::ProducerCoffee, Data::TileType::ProducerBaking});
    generator.CheckForCacheRefresh();
    // Holds however fast the worker is, because a rebuild ends only in the scheduler's frame, and
    // none has run yet.
    EXPECT_TRUE(generator.IsRebuilding());
    // Until the frame that installs it, generation reads the old table.
    EXPECT_EQ(generator.Cache().Keys().size(), 10u);
    // A change noticed meanwhile is looked at once the rebuild ends: no second rebuild at once.
    w.producers->map = ProducersOf(
        w.data->tiles, {Data::TileType::ProducerCoffee, Data::TileType::ProducerBaking, Data::TileType::ProducerCacao});
    // The call is remembered instead of being acted on. If it were dropped, the chocolate would
    // stay missing until some later check.
    generator.CheckForCacheRefresh();
    w.AwaitRebuild();
    // The first rebuild's table is in; the follow-up runs now.
    EXPECT_EQ(generator.RebuildCount(), 1);
    EXPECT_TRUE(generator.IsRebuilding());
    // Sixteen and not eighteen keys: the rebuild worked from the two producers present when it
    // started, not from the map as it stood when it finished.
    EXPECT_EQ(generator.Cache().Keys().size(), 16u);
    w.AwaitRebuild();
    // Two rebuilds for two changes, and none left waiting: the follow-up runs once and does not
    // start another when the producers have not changed again.
    EXPECT_EQ(generator.RebuildCount(), 2);
    EXPECT_FALSE(generator.IsRebuilding());
    // The chocolate adds one gold and one energy key. Its producer's weights of 0 make it cost
    // nothing but do not keep it out of the table.
    EXPECT_EQ(generator.Cache().Keys().size(), 18u);
}

}  // namespace
