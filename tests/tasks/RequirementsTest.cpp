// The task requirements against the board, storage and the wallet, in containers like the game's:
// what each kind counts, when it is met, what consuming it takes, and how requirements of one list
// share what the player holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orders/Requirements.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "data/records/TaskState.h"
#include "producers/storage/MergeStorage.h"
#include "tasks/RequirementChecker.h"
#include "tasks/RequirementProcessor.h"
#include "tasks/RequirementsChecker.h"
#include "tasks/RequirementsProcessor.h"
#include "tasks/TasksInstall.h"

namespace {

using OrdersTest::Coins;
using OrdersTest::Tile;
using namespace BoardTest;
using namespace Pebblefen;
using Pebblefen::Tasks::RequirementsChecker;
using Pebblefen::Tasks::RequirementsProcessor;

// The board world with the tasks' requirement bindings in both containers.
class RequirementsWorld {
public:
    // The global bindings go in at once, while the game container's are handed over as a callback
    // that receives that container. Both must be set before Start, which brings the world up.
    RequirementsWorld() {
        // The tasks' game level (the dialogs and the area completion) reads the task record,
        // which the board world binds.
        Framework::Core::InstallSubsystem(Tasks::kSubsystem, Framework::Core::InstallLevel::Global, w.global);
        w.installGame = [](Di::Container& c) { Tasks::InstallGame(c); };
    }
    // The board is described before the world starts, but the stored items are added afterwards
    // through the running storage. Each pair adds one item, so a pair given twice counts as two.
    void Start(std::vector<Item> board, std::vector<std::pair<TileType, int>> stored = {}) {
        w.BoardWith(std::move(board));
        w.Start(false);
        for (const auto& [type, level] : stored) Storage().Add(type, level, std::nullopt);
    }
    // The checker lives in the global container and the processor in the game container, so a test
    // that consumes needs the game container that Start provides.
    RequirementsChecker& Checker() { return *w.global.Resolve<RequirementsChecker>(); }
    RequirementsProcessor& Processor() { return *w.game->Resolve<RequirementsProcessor>(); }
    Producers::MergeStorage& Storage() { return *w.global.Resolve<Producers::MergeStorage>(); }
    // Writes the player's record directly instead of going through the wallet, which lets a case
    // set any balance, even a negative one.
    void SetCoins(float coins) { w.Player().Currencies[Data::CurrencyType::Coins] = coins; }

    BoardWorld w;
};

// ---- Tiles: board (free tiles only) and storage ------------------------------------------------

struct TileCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and use only
    // characters that GoogleTest accepts there.
    const char* name;
    std::vector<Item> board;
    std::vector<std::pair<TileType, int>> stored;
    int qty;
    // Passed along only to show that it changes nothing for items.
    float multiplier;
    int count;  // what the player holds of Wood 1
    bool met;
};

class TileRequirements : public testing::TestWithParam<TileCase> {};

// The count and the met flag are checked apart: the count reports all that the player holds, even
// above or below the amount asked for.
TEST_P(TileRequirements, CountFreeBoardTilesAndStorageAndIgnoreTheMultiplier) {
    const auto& c = GetParam();
    RequirementsWorld world;
    world.Start(c.board, c.stored);
    const auto requirement = Tile(TileType::Wood, 1, c.qty);
    EXPECT_EQ(world.Checker().GetCurrentCount(requirement), c.count);
    EXPECT_EQ(world.Checker().CurrentRequirementMet(requirement, c.multiplier), c.met);
}

// In the blocked case four Wood 1 lie on the board but only the one at column 3 is free, so the
// count is 1 and 2 is not met. In the storage case one on the board and one stored make 2, and the
// stored level 2 adds nothing. A multiplier of 0 does not turn 2 into 0, nor does 50 turn it into
// 100.
INSTANTIATE_TEST_SUITE_P(
    Requirements, TileRequirements,
    testing::Values(
        TileCase{"Board", {{0, 0, "Wood", 1}, {0, 1, "Wood", 1}}, {}, 2, 1, 2, true},
        TileCase{"OtherLevelsAndKindsDoNotCount", {{0, 0, "Wood", 2}, {0, 1, "Stone", 1}}, {}, 1, 1, 0, false},
        TileCase{
            "TrappedBoxedAndBubbledDoNotCount",
            {Trapped({0, 0, "Wood", 1}, 1), Boxed({0, 1, "Wood", 1}), Bubbled({0, 2, "Wood", 1}), {0, 3, "Wood", 1}},
            {},
            2,
            1,
            1,
            false},
        TileCase{
            "StorageAddsToTheBoard", {{0, 0, "Wood", 1}}, {{TileType::Wood, 1}, {TileType::Wood, 2}}, 2, 1, 2, true},
        TileCase{"ACoinMultiplierDoesNotScaleItems", {{0, 0, "Wood", 1}}, {}, 2, 0, 1, false},
        TileCase{"NorALargeOne", {{0, 0, "Wood", 1}, {0, 1, "Wood", 1}}, {}, 2, 50, 2, true}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Currency: the wallet, scaled by the multiplier ----------------------------------------------

struct CurrencyCase {
    const char* name;
    float balance;
    int qty;
    float multiplier;
    bool met;
    float after;  // the balance after consuming
};

class CurrencyRequirements : public testing::TestWithParam<CurrencyCase> {};

// Each case asks first and consumes second on the same world, so the answer and the amount taken
// must agree. An unmet price takes nothing at all, not the part that the player could pay.
TEST_P(CurrencyRequirements, AreMetAndTakenAtTheScaledAmount) {
    const auto& c = GetParam();
    RequirementsWorld world;
    world.Start({});
    world.SetCoins(c.balance);
    const auto requirement = Coins(c.qty);
    EXPECT_EQ(world.Checker().CurrentRequirementMet(requirement, c.multiplier), c.met);
    // Capturing starts after the met check, so the warning counted below can only come from
    // consuming.
    RemoteSettingsTest::LogCapture log;
    world.Processor().RemoveRequirements({requirement}, c.multiplier);
    EXPECT_FLOAT_EQ(world.w.Wallet().GetBalance(Data::CurrencyType::Coins), c.after);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Don't have enough Coins to complete task"), c.met ? 0 : 1);
}

// The price is the quantity times the multiplier: 100 x 1.5 = 150, so 149 is short and 160 leaves
// 10. A price of 0 is still compared with the balance, which is why -1 does not meet it. The last
// two rows matter because converting a float that is out of int range, or not a number, to int is
// undefined in C++: 100 x 1e30 has to count as unaffordable, and a price that is not a number has
// to cost 0.
INSTANTIATE_TEST_SUITE_P(Requirements, CurrencyRequirements,
                         testing::Values(CurrencyCase{"Exactly", 100, 100, 1, true, 0},
                                         CurrencyCase{"Short", 99, 100, 1, false, 99},
                                         CurrencyCase{"ScaledUp", 149, 100, 1.5f, false, 149},
                                         CurrencyCase{"ScaledUpMet", 160, 100, 1.5f, true, 10},
                                         // 7 x 0.5 = 3.5 truncates to 3.
                                         CurrencyCase{"TruncatedTowardZero", 3, 7, 0.5f, true, 0},
                                         CurrencyCase{"ZeroMultiplierCostsNothing", 0, 100, 0, true, 0},
                                         CurrencyCase{"ZeroMultiplierWithADebt", -1, 100, 0, false, -1},
                                         CurrencyCase{"AHugeMultiplierIsNeverMet", 1e9f, 100, 1e30f, false, 1e9f},
                                         CurrencyCase{"ANotANumberMultiplierAsksNothing", 5, 100,
                                                      std::numeric_limits<float>::quiet_NaN(), true, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Requirements, CurrencyCountIsTheBalanceTruncated) {
    RequirementsWorld world;
    world.Start({});
    world.SetCoins(41.9f);
    // The fraction is dropped, not rounded: 41.9 gives 41, so the count never promises a coin that
    // the player lacks.
    EXPECT_EQ(world.Checker().GetCurrentCount(Coins(1)), 41);
}

// ---- Lists ----------------------------------------------------------------------------------------

TEST(Requirements, AnEmptyListIsMet) {
    RequirementsWorld world;
    world.Start({});
    // With nothing to fail the list counts as met, though the list of met positions is empty; a
    // caller cannot read an empty result as unmet.
    EXPECT_TRUE(world.Checker().IsMet({}, 1));
    EXPECT_TRUE(world.Checker().CountCurrentRequirementsMet({}, 1).empty());
}

TEST(Requirements, MetPositionsComeInListOrder) {
    RequirementsWorld world;
    world.Start({{0, 0, "Wood", 1}, {0, 1, "Wood", 2}});
    world.SetCoins(10);
    const std::vector<Data::TaskRequirement> list = {Tile(TileType::Wood, 3, 1), Tile(TileType::Wood, 1, 1), Coins(20),
                                                     Coins(10), Tile(TileType::Wood, 2, 1)};
    // Positions start at 0. There is no Wood 3 for position 0, and 10 coins do not cover the 20 at
    // position 2. That unmet price does not use up the balance, so the 10 at position 3 is still
    // met. The list form of GetCurrentCount differs: there an earlier position takes its share
    // even when it is not covered.
    EXPECT_EQ(world.Checker().CountCurrentRequirementsMet(list, 1), (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(world.Checker().IsMet(list, 1));
}

TEST(Requirements, EarlierPositionsTakeTheirShareOfTheSameItemFirst) {
    RequirementsWorld world;
    // 4 Wood 1: three on the board, one in storage.
    world.Start({{0, 0, "Wood", 1}, {0, 1, "Wood", 1}, {0, 2, "Wood", 1}}, {{TileType::Wood, 1}});
    auto& checker = world.Checker();
    const std::vector<Data::TaskRequirement> list = {Tile(TileType::Wood, 1, 3), Tile(TileType::Wood, 2, 1),
                                                     Tile(TileType::Wood, 1, 2)};
    // The first position sees all 4. The second asks for level 2, which nobody holds and which
    // level 1 does not fill. The third sees what the first leaves: 4 - 3 = 1, short of its 2.
    EXPECT_EQ(checker.GetCurrentCount(list, 0, nullptr), 4);
    EXPECT_EQ(checker.GetCurrentCount(list, 1, nullptr), 0);
    EXPECT_EQ(checker.GetCurrentCount(list, 2, nullptr), 1);
    // Three already handed in for the first: it takes nothing more.
    const std::vector<int> completed = {3, 0, 0};
    // Only what an earlier position still lacks is set aside: 3 - 3 = 0, so all 4 remain for the
    // third.
    EXPECT_EQ(checker.GetCurrentCount(list, 2, &completed), 4);
    // An index equal to the list's size is already out of range and throws instead of returning 0.
    EXPECT_THROW(checker.GetCurrentCount(list, 3, nullptr), std::out_of_range);
}

TEST(Requirements, CurrenciesShareTheBalanceOnlyWithTheSameCurrency) {
    RequirementsWorld world;
    world.Start({});
    world.SetCoins(60);
    world.w.Player().Currencies[Data::CurrencyType::Gems] = 5;
    const std::vector<Data::TaskRequirement> list = {Coins(30), Coins(5, Data::CurrencyType::Gems), Coins(50),
                                                     Coins(40)};
    auto& checker = world.Checker();
    // The 30 coins asked for before it leave the gems alone.
    EXPECT_EQ(checker.GetCurrentCount(list, 1, nullptr), 5);
    // 60 - 30 = 30; the gem price in between is not subtracted from the coins.
    EXPECT_EQ(checker.GetCurrentCount(list, 2, nullptr), 30);
    EXPECT_EQ(checker.GetCurrentCount(list, 3, nullptr), 0);  // 60 - 30 - 50, never below 0
}

// ---- Consuming ------------------------------------------------------------------------------------

TEST(Requirements, ItemsAreTakenFromTheBoardFirstThenStorageAsFarAsTheyGo) {
    RequirementsWorld world;
    world.Start({{0, 0, "Wood", 1}, {0, 1, "Wood", 1}, {0, 2, "Wood", 1}, Trapped({0, 3, "Wood", 1}, 1)},
                {{TileType::Wood, 1}, {TileType::Wood, 2}});
    // The multiplier of 7 must not scale items: 2 are taken, not 14. All come from the three free
    // board tiles, so one stays there and the stored one is untouched.
    world.Processor().RemoveRequirements({Tile(TileType::Wood, 1, 2)}, 7);
    world.w.Frames(2);
    EXPECT_EQ(world.w.Board().GetAvailableCount(TileType::Wood, 1), 1);
    EXPECT_EQ(world.Storage().Count(TileType::Wood, 1), 1);

    // Asking for 5 of which 2 exist: both go, nothing is raised, the trapped one stays.
    EXPECT_NO_THROW(world.Processor().RemoveRequirements({Tile(TileType::Wood, 1, 5)}, 1));
    world.w.Frames(2);
    EXPECT_EQ(world.w.Board().GetAvailableCount(TileType::Wood, 1), 0);
    EXPECT_EQ(world.Storage().Count(TileType::Wood, 1), 0);
    // Storage is matched by level as well, so the stored level 2 survives a request that runs out
    // of level 1.
    EXPECT_EQ(world.Storage().Count(TileType::Wood, 2), 1);
    EXPECT_EQ(world.w.Describe({0, 3}), "Wood 1 trapped");
}

TEST(Requirements, AListIsConsumedInOrderAcrossKinds) {
    RequirementsWorld world;
    world.Start({{0, 0, "Wood", 2}});
    world.SetCoins(25);
    // The multiplier applies per kind within one call: still one Wood 2, but 10 x 2 = 20 coins,
    // which leaves 5 of 25.
    world.Processor().RemoveRequirements({Tile(TileType::Wood, 2, 1), Coins(10)}, 2);
    EXPECT_EQ(world.w.Board().GetAvailableCount(TileType::Wood, 2), 0);
    EXPECT_FLOAT_EQ(world.w.Wallet().GetBalance(Data::CurrencyType::Coins), 5);
}

// ---- The families ---------------------------------------------------------------------------------

class FakeChecker final : public Tasks::RequirementChecker {
public:
    // The kind reported here is what the checker files a plugin under, so two of these clash and
    // one alone leaves Currency without a handler.
    Data::RequirementType HandlesType() const override { return Data::RequirementType::Tile; }
    bool CurrentRequirementMet(const Data::TaskRequirement&, float) override { return true; }
    int GetCurrentCount(const Data::TaskRequirement&) override { return 1; }
    void SetIcon(Engine::Image&, const Data::TaskRequirement&) override {}
    std::string GetIconOrPlaceholder(const Data::TaskRequirement&, SpriteCallback) override { return "fake"; }
};

TEST(Requirements, TwoCheckersOfOneKindAreASetUpError) {
    Di::All<Tasks::RequirementChecker> two({std::make_shared<FakeChecker>(), std::make_shared<FakeChecker>()});
    // The clash is raised on construction, before any requirement is asked about.
    EXPECT_THROW(RequirementsChecker{two}, std::logic_error);
}

TEST(Requirements, AKindWithoutACheckerOrProcessorFailsNamingIt) {
    // A missing kind, unlike a doubled one, does not stop construction; it fails only when a
    // requirement of that kind arrives.
    RequirementsChecker tilesOnly(Di::All<Tasks::RequirementChecker>({std::make_shared<FakeChecker>()}));
    EXPECT_TRUE(tilesOnly.CurrentRequirementMet(Tile(TileType::Wood, 0, 1), 1));
    EXPECT_THAT(
        [&] { tilesOnly.GetCurrentCount(Coins(1)); },
        testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("No requirement checker handles Currency")));
    // An empty set of processors is accepted too, and the first requirement to consume throws.
    RequirementsProcessor none{Di::All<Tasks::RequirementProcessor>{}};
    EXPECT_THROW(none.RemoveRequirements({Coins(1)}, 1), std::out_of_range);
}

TEST(Requirements, TheScanBindsOnePluginPerKind) {
    RequirementsWorld world;
    world.Start({});
    auto checkers = world.w.global.ResolveAll<Tasks::RequirementChecker>();
    auto processors = world.w.game->ResolveAll<Tasks::RequirementProcessor>();
    // Two plugins with different kinds in each container rule out both a plugin bound twice and
    // one left out of the scan.
    ASSERT_EQ(checkers.size(), 2u);
    ASSERT_EQ(processors.size(), 2u);
    EXPECT_NE(checkers[0]->HandlesType(), checkers[1]->HandlesType());
    EXPECT_NE(processors[0]->HandlesType(), processors[1]->HandlesType());
    // The orders reach them through their own interfaces.
    EXPECT_EQ(world.w.global.Resolve<Orders::IRequirementsChecker>().get(), &world.Checker());
    EXPECT_EQ(world.w.game->Resolve<Orders::IRequirementsProcessor>().get(), &world.Processor());
}

TEST(Requirements, ACurrencyIconComesAtOnceWithoutACallback) {
    RequirementsWorld world;
    world.Start({});
    auto& checker = world.Checker();
    // The icon is the return value itself, taken from the currency's data. The callback fails the
    // test if it runs, so a caller must use the returned name and not wait for a call.
    EXPECT_EQ(checker.GetIconOrPlaceholder(Coins(1), [](const std::string&) { ADD_FAILURE() << "never called"; }),
              world.w.global.Resolve<Data::CurrencyData>()->Currencies.Find(Data::CurrencyType::Coins)->Icon);
}

}  // namespace
