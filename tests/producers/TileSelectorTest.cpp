// What each producer kind yields next: weighted bags, repeating sequences, a shop's stock, one
// pick per group, seeded crates and choice crates, over the producer test pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ProducerTestPack.h"
#include "producers/ChoiceCrateTileSelector.h"
#include "producers/IActiveOrderTiles.h"
#include "producers/ITileSelector.h"
#include "producers/WeightedGroupedTileSelector.h"
#include "support/QuietLog.h"

namespace {

using namespace ProducerTest;
using Pebblefen::Producers::TileSelectorError;

// A random source that answers from a script (clamped into the asked range), then the lowest
// value, which leaves a shuffle as it is.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    // An empty script is the default and makes each integer draw return the lowest value.
    explicit ScriptedRandom(std::deque<int> script = {}) : script_(std::move(script)) {}
    float RangeInclusive(float min, float) override { return min; }
    int Range(int min, int maxExclusive) override {
        // An empty range also returns min, and it does so without using up a script entry, so the
        // later entries keep their places.
        if (script_.empty() || maxExclusive <= min) return min;
        const int v = script_.front();
        script_.pop_front();
        // A scripted value outside the range is pulled to its nearest end: 9 asked for in 0 to 4
        // exclusive gives 3.
        return std::clamp(v, min, maxExclusive - 1);
    }

private:
    std::deque<int> script_;
};

// Returns whatever the test last put in tiles, so the orders can change between two crates.
class OrderTiles final : public Pebblefen::Producers::IActiveOrderTiles {
public:
    std::vector<std::pair<Pebblefen::Data::TileType, int>> GetActiveOrderTiles() override { return tiles; }
    std::vector<std::pair<Pebblefen::Data::TileType, int>> tiles;
};

// Gives items a readable form for comparisons. Type None marks a currency, so results look like
// "Wood 0", "Coins 5", or "none" for an empty draw. Weight is left out, so entries that differ
// only in weight get the same name.
std::string Name(const std::optional<Item>& item) {
    if (!item) return "none";
    if (item->Type == Pebblefen::Data::TileType::None)
        return Pebblefen::Data::ToString(item->Currency) + " " + std::to_string(item->CurrencyAmount);
    return Pebblefen::Data::ToString(item->Type) + " " + std::to_string(item->Level);
}

// Draws in sequence and keeps the order, which the sequence tests need. Each call changes the
// selector, so a second Draw continues where the first ended.
std::vector<std::string> Draw(ITileSelector& selector, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Name(selector.Select()));
    return out;
}

// Drops the order, so the outcome of a shuffled bag can be compared whatever the shuffle was.
std::map<std::string, int> Counted(const std::vector<std::string>& names) {
    std::map<std::string, int> out;
    for (const auto& n : names) ++out[n];
    return out;
}

class TileSelectors : public testing::Test {
protected:
    // Without a state a new one is made from the definition. Tests that need a certain supply or
    // seed set it in their own state first, because a selector may read it when it is made.
    std::unique_ptr<ITileSelector> Selector(Pebblefen::Data::TileType type, int level,
                                            std::shared_ptr<Pebblefen::Data::ProducerState> state = nullptr) {
        const Pebblefen::Data::ProducerData& data = world.data->Producer(type, level);
        if (!state) state = std::make_shared<Pebblefen::Data::ProducerState>(data);
        return world.factory->Create(data.ProducerType, data, std::move(state));
    }

    ProducerWorld world;
};

// ---- Weighted bags --------------------------------------------------------------------------

TEST_F(TileSelectors, EveryPassOfTheBagHoldsEachItemWeightTimes) {
    auto selector = Selector(Pebblefen::Data::TileType::ProducerWood, 0);  // Wood 0 (3), Stone 0 (1)
    EXPECT_EQ(selector->RemainingItems().size(), 4u);
    // Four draws are exactly one pass, 3 Wood and 1 Stone. A bag that refilled early or drew with
    // replacement would sooner or later break the counts in one of the five passes.
    for (int pass = 0; pass < 5; ++pass) {
        const auto counts = Counted(Draw(*selector, 4));
        EXPECT_EQ(counts, (std::map<std::string, int>{{"Stone 0", 1}, {"Wood 0", 3}})) << "pass " << pass;
    }
}

// Weights of zero put no copies in the bag, so refilling cannot help. The selector must report
// this instead of trying again without end.
TEST_F(TileSelectors, ABagOfZeroWeightsFailsWithANamedError) {
    auto selector = Selector(Pebblefen::Data::TileType::Fish, 0);
    EXPECT_TRUE(selector->RemainingItems().empty());
    try {
        selector->Select();
        FAIL() << "an empty bag gave an item";
    } catch (const TileSelectorError& e) {
        EXPECT_STREQ(e.what(), "Weighted tile selector has nothing to pick: no item has a weight above 0");
    }
}

TEST_F(TileSelectors, AWeightedBagPicksNoGivenTile) {
    // The tile asked for is in the bag, so the error is about the kind of call, not about a
    // missing item.
    auto selector = Selector(Pebblefen::Data::TileType::ProducerWood, 0);
    EXPECT_THROW(selector->Select(Pebblefen::Data::TileType::Wood, 0), std::logic_error);
}

// ---- Sequences ------------------------------------------------------------------------------

struct SequenceCase {
    const char* name;
    Pebblefen::Data::TileType type;
    int level;
    // The saved supply stands for the entries still to come and decides where the sequence
    // resumes.
    int supply;
    std::vector<std::string> expected;
};

// The parameter comes in through WithParamInterface because TileSelectors is already a test
// fixture; TestWithParam would add a second Test base.
class Sequences : public TileSelectors, public testing::WithParamInterface<SequenceCase> {};

// The start is counted from the end of the sequence. With three entries and supply 1 the next is
// the last, Stone 1, and then a new round begins. With capacity 2 a round covers the last two
// entries, so the first is not reached. Supply 0, or more than the sequence holds, starts a fresh
// round.
TEST_P(Sequences, ResumeFromTheSavedSupply) {
    const SequenceCase& c = GetParam();
    auto state = world.NewState(c.type, c.level);
    state->Supply = c.supply;
    auto selector = Selector(c.type, c.level, state);
    // As many draws as expected entries, so longer lists also check the rounds after the first.
    EXPECT_EQ(Draw(*selector, static_cast<int>(c.expected.size())), c.expected);
}

// The pack's sequence is Stone 0, Stone 0, Stone 1; level 0 has capacity 3, level 1 capacity 2.
INSTANTIATE_TEST_SUITE_P(
    TileSelectors, Sequences,
    testing::Values(SequenceCase{"OneLeftGivesTheLastEntry",
                                 Pebblefen::Data::TileType::ProducerStone,
                                 0,
                                 1,
                                 {"Stone 1", "Stone 0", "Stone 0", "Stone 1", "Stone 0", "Stone 0", "Stone 1"}},
                    SequenceCase{"AFullProducerStartsAtTheBeginning",
                                 Pebblefen::Data::TileType::ProducerStone,
                                 0,
                                 3,
                                 {"Stone 0", "Stone 0", "Stone 1", "Stone 0"}},
                    SequenceCase{"EmptyStartsAgainAtOnce",
                                 Pebblefen::Data::TileType::ProducerStone,
                                 0,
                                 0,
                                 {"Stone 0", "Stone 0", "Stone 1"}},
                    SequenceCase{"MoreSupplyThanTheSequence",
                                 Pebblefen::Data::TileType::ProducerStone,
                                 0,
                                 7,
                                 {"Stone 0", "Stone 0", "Stone 1", "Stone 0"}},
                    SequenceCase{"ASmallCapacityNeverReachesTheFirstEntry",
                                 Pebblefen::Data::TileType::ProducerStone,
                                 1,
                                 2,
                                 {"Stone 0", "Stone 1", "Stone 0", "Stone 1", "Stone 0", "Stone 1"}}),
    [](const testing::TestParamInfo<SequenceCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TileSelectors, AnEmptySequenceFailsWithANamedErrorInsteadOfWaiting) {
    auto selector = Selector(Pebblefen::Data::TileType::Butterfly, 0);
    try {
        selector->Select();
        FAIL() << "an empty sequence gave an item";
    } catch (const TileSelectorError& e) {
        EXPECT_STREQ(e.what(), "Iterative tile selector has no next item: its sequence is empty");
    }
}

TEST_F(TileSelectors, ACapacityThatKeepsNothingFailsOnceTheSupplyIsUsed) {
    // Capacity 0 gives a new round no entries. The saved supply of 1 still yields the last entry,
    // and the draw after it has to fail instead of looping.
    world.data->Producer(Pebblefen::Data::TileType::ProducerStone, 0).Capacity = 0;
    auto state = world.NewState(Pebblefen::Data::TileType::ProducerStone, 0);
    state->Supply = 1;
    auto selector = Selector(Pebblefen::Data::TileType::ProducerStone, 0, state);
    EXPECT_EQ(Name(selector->Select()), "Stone 1");
    EXPECT_THROW(selector->Select(), TileSelectorError);
}

// ---- A shop's stock -------------------------------------------------------------------------

class ShopStock : public TileSelectors {
protected:
    // Makes a selector over the shop's real definition. The state is passed in so that two
    // selectors can share it, which is how a restart is played through.
    std::unique_ptr<ITileSelector> Stock(std::shared_ptr<Pebblefen::Data::ProducerState> producerState) {
        const Pebblefen::Data::ProducerData& data =
            world.data->shops.FindShop(Pebblefen::Data::BuildingId::GeneralShop)->ProducerCategory.Producer.at(0);
        return world.factory->Create(Pebblefen::Data::ProducerTypeEnum::GeneralStore, data, std::move(producerState));
    }
    // Keeps the order of the stock, since the order is part of what is tested.
    std::vector<std::string> Names(const std::vector<Item>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(Name(i));
        return out;
    }
    // Starts without a saved stock, so the first selector builds the full list.
    std::shared_ptr<Pebblefen::Data::ProducerState> state = std::make_shared<Pebblefen::Data::ProducerState>();
};

TEST_F(ShopStock, IsBuiltInListOrderAndSoldOneByOne) {
    auto stock = Stock(state);
    EXPECT_EQ(Names(stock->RemainingItems()), (std::vector<std::string>{"Wood 0", "Wood 0", "Stone 1"}));
    // Two items were listed before this one; a pick takes the match wherever it stands and leaves
    // the order of the rest.
    EXPECT_EQ(Name(stock->Select(Pebblefen::Data::TileType::Stone, 1)), "Stone 1");
    EXPECT_EQ(Name(stock->Select(Pebblefen::Data::TileType::Stone, 1)), "none") << "held once, sold once";
    // The sale is written into the shared state at once, so saving needs no extra step from the
    // selector.
    EXPECT_EQ(Names(*state->SelectorState), (std::vector<std::string>{"Wood 0", "Wood 0"})) << "kept in the state";
    // A shop sells what the player picks, so drawing without naming a tile is an error by the
    // caller.
    EXPECT_THROW(stock->Select(), std::logic_error);

    auto again = Stock(state);  // after a restart
    EXPECT_EQ(Names(again->RemainingItems()), (std::vector<std::string>{"Wood 0", "Wood 0"}));
}

TEST_F(ShopStock, AnEmptyStockStaysEmptyUntilTheShopRefills) {
    auto stock = Stock(state);
    stock->Select(Pebblefen::Data::TileType::Wood, 0);
    stock->Select(Pebblefen::Data::TileType::Wood, 0);
    stock->Select(Pebblefen::Data::TileType::Stone, 1);
    EXPECT_EQ(Name(stock->Select(Pebblefen::Data::TileType::Wood, 0)), "none");
    // The list must exist and be empty. A state without a list would be read as a shop not stocked
    // yet and would be filled again.
    ASSERT_TRUE(state->SelectorState.has_value());
    EXPECT_TRUE(state->SelectorState->empty());
}

TEST_F(ShopStock, AStockNamingAnItemNoLongerSoldIsRebuiltFull) {
    // Clay is not among the shop's items. One such entry discards the saved list, and the stock is
    // built anew from the definition.
    state->SelectorState = std::vector<Item>{TileItem(Pebblefen::Data::TileType::Clay, 0)};
    auto stock = Stock(state);
    EXPECT_EQ(Names(stock->RemainingItems()), (std::vector<std::string>{"Wood 0", "Wood 0", "Stone 1"}));
}

// ---- One pick per group ---------------------------------------------------------------------

struct GroupCase {
    // Weights 1 and 3 add up to 4, so the draws are 0 to 3. Draw 0 falls on the first item, and
    // draws 1, 2 and 3 fall on the second.
    int draw;  // index drawn in the tile group of weights 1 and 3
    int pickedWeight;
};

class GroupPicks : public TileSelectors, public testing::WithParamInterface<GroupCase> {};

TEST_P(GroupPicks, DrawByWeightWithinEachGroup) {
    // The script covers the tile group alone; the currency group after it gets the lowest draw.
    auto random = std::make_shared<ScriptedRandom>(std::deque<int>{GetParam().draw});
    // Built directly, without the factory, so that the scripted random source is the one used.
    Pebblefen::Producers::WeightedGroupedTileSelector selector(
        world.data->Producer(Pebblefen::Data::TileType::ProducerClay, 0).ProducedItems, random);
    const auto first = selector.Select();
    ASSERT_TRUE(first);
    EXPECT_EQ(Name(first), "Clay 0");
    // Both candidates are called Clay 0, so the weight is what tells which was picked.
    EXPECT_EQ(first->Weight, GetParam().pickedWeight);
    EXPECT_EQ(Name(selector.Select()), "Coins 5");
    EXPECT_EQ(Name(selector.Select()), "none") << "nothing refills";
}

INSTANTIATE_TEST_SUITE_P(TileSelectors, GroupPicks,
                         testing::Values(GroupCase{0, 1}, GroupCase{1, 3}, GroupCase{2, 3}, GroupCase{3, 3}));

TEST_F(TileSelectors, GroupsAreKeyedByWhatTheyGive) {
    // Two keys mean two picks: tiles are grouped by type and level, currencies by their kind
    // without the amount.
    auto selector = Selector(Pebblefen::Data::TileType::ProducerClay, 0);
    const auto picks = selector->RemainingItems();
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(Pebblefen::Producers::WeightedGroupedTileSelector::GroupKey(picks[0]), "Tile_Clay_0");
    EXPECT_EQ(Pebblefen::Producers::WeightedGroupedTileSelector::GroupKey(picks[1]), "Currency_Coins");
}

TEST_F(TileSelectors, AGroupWithNothingToPickFailsWhenMade) {
    try {
        // The error comes while the selector is made, before a draw, and names the group's key so
        // that the faulty definition can be found.
        Selector(Pebblefen::Data::TileType::ProducerClay, 1);
        FAIL() << "a group of zero weights was accepted";
    } catch (const TileSelectorError& e) {
        EXPECT_STREQ(e.what(), "Grouped tile selector: group Tile_Clay_0 has no item with a weight above 0");
    }
}

// ---- Magic crates ---------------------------------------------------------------------------

class MagicCrates : public TileSelectors {
protected:
    // The obtainable types limit what a crate can hold; the band tests below count on these three.
    MagicCrates() {
        world.resources->types = {Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Stone,
                                  Pebblefen::Data::TileType::Clay};
    }
    // The seed goes into the state before the selector is made from it.
    std::unique_ptr<ITileSelector> Crate(int seed) {
        auto state = world.NewState(Pebblefen::Data::TileType::Magic, 0);
        state->Seed = seed;
        return Selector(Pebblefen::Data::TileType::Magic, 0, state);
    }
    // Reads the contents without drawing, so comparing two crates changes neither.
    static std::map<std::string, int> Contents(ITileSelector& crate) {
        std::vector<std::string> names;
        for (const auto& item : crate.RemainingItems()) names.push_back(Name(item));
        return Counted(names);
    }
    // Order values of the pack: Wood 1, 3, 7, 15; Stone 2, 5, 11; Clay 1.
    static bool InFirstBand(const std::string& n) {
        // Values 1 to 5: Wood 0 and 1 (1 and 3), Stone 0 and 1 (2 and 5), and Clay 0 (1).
        return n == "Wood 0" || n == "Wood 1" || n == "Stone 0" || n == "Stone 1" || n == "Clay 0";
    }
    // Values 7 to 15: Wood 2 and 3 (7 and 15) and Stone 2 (11).
    static bool InSecondBand(const std::string& n) { return n == "Wood 2" || n == "Wood 3" || n == "Stone 2"; }
};

TEST_F(MagicCrates, TheSeedFixesTheContentsBandByBand) {
    // Several seeds, one of them negative, because the band rules must hold whichever items a seed
    // picks.
    for (int seed : {1, 2, 3, 42, -5}) {
        const auto contents = Contents(*Crate(seed));
        EXPECT_EQ(contents, Contents(*Crate(seed))) << "seed " << seed << " gives the same crate twice";
        int first = 0, second = 0;
        for (const auto& [name, copies] : contents) {
            // Two items with one copy and one item with two copies make four entries, which is why
            // one pass in the next test is four draws.
            if (InFirstBand(name)) {
                EXPECT_EQ(copies, 1) << name;
                ++first;
            } else {
                EXPECT_TRUE(InSecondBand(name)) << name << " lies in no band";
                EXPECT_EQ(copies, 2) << name << " comes in at its band's weight";
                ++second;
            }
        }
        EXPECT_EQ(first, 2) << "two distinct items of value 1-5";
        EXPECT_EQ(second, 1) << "one of value 7-15; the band of 100-200 matches nothing";
    }
}

TEST_F(MagicCrates, RefillsWithTheSameItemsInANewPass) {
    auto crate = Crate(9);
    // Read before drawing, so both passes are compared with the first roll.
    const auto contents = Contents(*crate);
    EXPECT_EQ(Counted(Draw(*crate, 4)), contents);
    EXPECT_EQ(Counted(Draw(*crate, 4)), contents);
}

TEST_F(MagicCrates, SeeWhatIsObtainableWhenTheyAreOpened) {
    world.resources->types.clear();
    auto crate = Crate(4);
    // With nothing obtainable the draw fails, but the empty result is not kept: the same crate
    // fills once Stone becomes obtainable.
    EXPECT_THROW(crate->Select(), TileSelectorError);
    world.resources->types = {Pebblefen::Data::TileType::Stone};
    const auto contents = Contents(*crate);
    EXPECT_EQ(contents.size(), 3u) << "Stone 0 and 1, then Stone 2";
    // Stone 0 and 1 are the two items of the first band. Stone 2 is the single match of the second
    // and comes in twice.
    EXPECT_EQ(contents.at("Stone 2"), 2);
}

// ---- Choice crates --------------------------------------------------------------------------

class ChoiceCrates : public TileSelectors {
protected:
    // The scripted test below relies on there being five types: their shuffle uses up four draws
    // before the level rolls begin. Adding or removing one here shifts its script.
    ChoiceCrates() {
        world.resources->types = {Pebblefen::Data::TileType::Wood, Pebblefen::Data::TileType::Stone,
                                  Pebblefen::Data::TileType::Clay, Pebblefen::Data::TileType::Gold,
                                  Pebblefen::Data::TileType::ProducerWood};
    }
    // Makes its own factory to pass in the orders and a chosen random source. That factory is gone
    // on return, so the crate has to keep what it needs by itself. Crates made in one test share
    // the fixture's state and with it the rolled offer.
    std::unique_ptr<ITileSelector> Crate(std::shared_ptr<Engine::IRandomSource> random,
                                         Pebblefen::Data::TileType type = Pebblefen::Data::TileType::Chest) {
        Pebblefen::Producers::TileSelectorFactory factory(
            world.resources, world.data, std::move(random),
            Di::Optional<Pebblefen::Producers::IActiveOrderTiles>(orders));
        const Pebblefen::Data::ProducerData& data = world.data->Producer(type, 0);
        return factory.Create(data.ProducerType, data, state);
    }
    std::shared_ptr<OrderTiles> orders = std::make_shared<OrderTiles>();
    std::shared_ptr<Pebblefen::Data::ProducerState> state = std::make_shared<Pebblefen::Data::ProducerState>();
};

TEST_F(ChoiceCrates, OfferTheOrdersTypesFirstThenObtainableOnes) {
    // Wood is ordered twice but fills one place, and Potion is skipped. Two places remain for
    // obtainable types.
    orders->tiles = {{Pebblefen::Data::TileType::Wood, 1},
                     {Pebblefen::Data::TileType::Potion, 0},
                     {Pebblefen::Data::TileType::Wood, 2}};  // Potion has no chain here
    auto crate = Crate(world.random);
    const auto choices = crate->RemainingItems();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].Type, Pebblefen::Data::TileType::Wood);
    EXPECT_NE(choices[1].Type, choices[2].Type);
    // The filled places must avoid the type the orders already gave, and come from the obtainable
    // set.
    for (const auto& choice : {choices[1], choices[2]}) {
        EXPECT_NE(choice.Type, Pebblefen::Data::TileType::Wood);
        EXPECT_TRUE(world.resources->types.contains(choice.Type));
    }
    for (const auto& choice : choices) {
        const int top = world.factory->GetMaxLevel(choice.Type);
        // The pack's level weights name levels 1 and 9, each lowered to the chain's top. Wood can
        // come at 1 or 3, while Clay, whose top is 0, can only come at 0.
        EXPECT_TRUE(choice.Level == std::min(1, top) || choice.Level == top) << Name(choice);
        EXPECT_EQ(choice.Weight, 1);
    }

    // Both sources of choices are emptied first, so the second crate can have got its three items
    // only from the saved state.
    orders->tiles.clear();
    world.resources->types.clear();
    EXPECT_EQ(Crate(world.random)->RemainingItems().size(), 3u) << "the rolled offer is saved with the state";
    EXPECT_EQ(Name(crate->Select(choices[2].Type, choices[2].Level)), Name(choices[2]));
    EXPECT_EQ(Name(crate->Select(choices[2].Type, choices[2].Level)), Name(choices[2])) << "a choice stays offered";
    // Type and level must both match. Wood has top level 3 and is offered at 1 or 3, so level 0
    // gives "none".
    EXPECT_EQ(Name(crate->Select(Pebblefen::Data::TileType::Wood, 0)), choices[0].Level == 0 ? "Wood 0" : "none");
}

TEST_F(ChoiceCrates, ALevelAboveAChainsTopOffersTheTop) {
    // Draws: the shuffle of the five obtainable types keeps their order, then each level roll
    // takes the second weight (level 9).
    auto crate = Crate(std::make_shared<ScriptedRandom>(std::deque<int>{0, 0, 0, 0, 1, 1, 1}));
    // The rolled level 9 is above each chain in the pack: a Wood comes out at 3 and a Stone at 2.
    for (const auto& choice : crate->RemainingItems())
        EXPECT_EQ(choice.Level, world.factory->GetMaxLevel(choice.Type)) << Name(choice);
}

TEST_F(ChoiceCrates, WithoutLevelWeightsOfferLevelZeroAndSaySo) {
    AnalyticsTest::LogCapture log;
    // Quiet is switched on before the crate is made, because the errors are expected, and off
    // again before the count is checked.
    TestSupport::SetLogQuiet(true);
    auto crate = Crate(world.random, Pebblefen::Data::TileType::Berry);
    for (const auto& choice : crate->RemainingItems()) EXPECT_EQ(choice.Level, 0);
    TestSupport::SetLogQuiet(false);
    // One message per offered place, three in all, so a crate logs for each choice it had to set
    // to level 0.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Choice Crate has no ChoiceLevelWeights; offering level 0 tiles"), 3);
}

TEST_F(ChoiceCrates, OnlyProduceWhatThePlayerPicks) {
    auto crate = Crate(world.random);
    try {
        // Taking no tile is a caller's mistake for this kind, reported as a logic_error and not as
        // a TileSelectorError.
        crate->Select();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "A Choice Crate only produces the tile the player picks");
    }
}

// ---- The factory ----------------------------------------------------------------------------

TEST_F(TileSelectors, TheFactoryRefusesWhatItCannotMake) {
    const Pebblefen::Data::ProducerData& data = world.data->Producer(Pebblefen::Data::TileType::ProducerWood, 0);
    try {
        // The cast makes a value that names no producer kind, and the message shows it as a
        // number.
        world.factory->Create(static_cast<Pebblefen::Data::ProducerTypeEnum>(9), data,
                              world.NewState(Pebblefen::Data::TileType::ProducerWood, 0));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unsupported producer type: 9");
    }
    // No state is passed. A sequence needs one to find its place, while the weighted and the
    // grouped kind below can do without.
    EXPECT_THROW(world.factory->Create(Pebblefen::Data::ProducerTypeEnum::Iterative, data), std::invalid_argument)
        << "a sequence resumes from a state";
    EXPECT_NO_THROW(world.factory->Create(Pebblefen::Data::ProducerTypeEnum::Random, data));
    EXPECT_NO_THROW(world.factory->Create(Pebblefen::Data::ProducerTypeEnum::GroupedRandom, data));
}

TEST_F(TileSelectors, TheFactoryKnowsTopLevelsAndObtainableChains) {
    EXPECT_EQ(world.factory->GetMaxLevel(Pebblefen::Data::TileType::Wood), 3);
    EXPECT_EQ(world.factory->GetMaxLevel(Pebblefen::Data::TileType::Clay), 0);
    // -1 means that the type has no chain, which differs from 0, a chain with a single level as
    // Clay has.
    EXPECT_EQ(world.factory->GetMaxLevel(Pebblefen::Data::TileType::Potion), -1);
    // Stone is listed before Wood, and Potion has no chain. The result follows the configuration's
    // order and leaves Potion out.
    world.resources->types = {Pebblefen::Data::TileType::Stone, Pebblefen::Data::TileType::Wood,
                              Pebblefen::Data::TileType::Potion};
    const auto available = world.factory->GetAvailableTileData();
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0].first, Pebblefen::Data::TileType::Wood) << "in the tile configuration's order";
    EXPECT_EQ(available[1].first, Pebblefen::Data::TileType::Stone);
    // The second member points to the chain itself: three levels for Stone, so its top level is 2.
    EXPECT_EQ(available[1].second->size(), 3u);
}

}  // namespace
