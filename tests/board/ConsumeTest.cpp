// Tapping consumables away: what each kind pays (once, in the frame the tile leaves the board,
// both saved together), what is refused and stays, social points and the tip jar, sunshine's
// cleaning, and the balance bar held until the coins land.
#include <gtest/gtest.h>

#include <map>

#include "BoardTestSupport.h"
#include "board/ITipJar.h"
#include "board/TileConsumption.h"
#include "data/CurrencyData.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/ExperienceTracker.h"
#include "support/LogCapture.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::TileConsumption;
using Pebblefen::Data::CurrencyType;

// One kind of consumable and what it must pay. The type is the name used on the board and in the
// analytics event.
struct PayCase {
    const char* name;
    const char* type;
    int level;
    CurrencyType currency;  // None: experience
    int paid;
};

// Each case runs on its own board, so no payment carries over from one kind to the next.
class ConsumePays : public testing::TestWithParam<PayCase> {};

// With the user interface over the board its canvas takes the pointer: the tile is tapped as
// the board's selection would (selected, then released without a drag).
void TapSelected(BoardWorld& w, Cell cell) {
    // The cell must hold a tile. ASSERT_NE returns only from this helper, so the calling test goes
    // on after a failure here.
    auto* tile = w.SingleAt(cell);
    ASSERT_NE(tile, nullptr);
    tile->HighlightSelf(true);
    tile->Release();
}

// Puts experience and currencies behind one number, so the same test body can check both.
// CurrencyType::None selects the experience points.
int BalanceOf(BoardWorld& w, CurrencyType currency) {
    if (currency == CurrencyType::None) return w.game->Resolve<Pebblefen::Rewards::ExperienceTracker>()->XpPoints();
    return static_cast<int>(w.Wallet().GetBalance(currency));
}

TEST_P(ConsumePays, ASecondTapPaysOnceAndTheItemLeavesTheBoard) {
    const PayCase& c = GetParam();
    BoardWorld w({}, false, true);
    // The Wood tile is a bystander: it must still be there after the consumable next to it has
    // gone.
    w.BoardWith({{0, 0, c.type, c.level}, {1, 1, "Wood", 0}});
    w.Start();
    // The starting balance isn't assumed to be zero, so the checks compare against it.
    const int before = BalanceOf(w, c.currency);
    TapSelected(w, {0, 0});
    // Paid in the frame of the tap, and the board's record no longer has it.
    EXPECT_EQ(BalanceOf(w, c.currency), before + c.paid);
    // No frame has run since the tap. Payment and removal from the saved record must both be done
    // already, so that a save at this point can't hold the coins together with the tile, or
    // neither.
    EXPECT_FALSE(w.Saved().ContainsKey(Pebblefen::Board::KeyOf(Cell{0, 0})));
    // Gives the effect time to finish. Its landing is only for show: a Gold 0 pays 5 at the tap,
    // and the balance must still be 5 higher here, not 10.
    w.Seconds(4);
    EXPECT_EQ(BalanceOf(w, c.currency), before + c.paid) << "paid once";
    EXPECT_EQ(w.Describe({0, 0}), "-");
    EXPECT_EQ(w.Describe({1, 1}), "Wood 0");
    ASSERT_EQ(w.analytics->Count("TileConsume"), 1);
    EXPECT_EQ(w.analytics->Named("TileConsume")[0].Get("Type"), c.type);
    // What the disk holds agrees.
    w.Flush();
    // Reads the player's record back from disk after the flush, so a payment that changed only the
    // copy in memory would fail here.
    auto player = w.ReadFromDisk<BoardWorld::PlayerState>();
    if (c.currency != CurrencyType::None)
        EXPECT_EQ(static_cast<int>(player->Currencies[c.currency]), before + c.paid);
    else
        EXPECT_EQ(player->XpPoints, before + c.paid);
}

// The kinds take different routes: SocialEnergy has no tip jar here, so its 3 points arrive as
// energy, while Seed is credited to the currency that names its type, 6 order points.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConsumePays,
    testing::Values(PayCase{"Coins", "Gold", 0, CurrencyType::Coins, 5},
                    PayCase{"Gems", "Gem", 0, CurrencyType::Gems, 1},
                    PayCase{"Energy", "Energy", 0, CurrencyType::Energy, 5},
                    PayCase{"Experience", "Experience", 1, CurrencyType::None, 3},
                    PayCase{"SocialWithoutATipJarTurnsIntoEnergy", "SocialEnergy", 0, CurrencyType::Energy, 3},
                    PayCase{"ThroughTheCurrencyNamingTheType", "Seed", 0, CurrencyType::OrderPoints, 6}),
    [](const auto& p) { return std::string(p.param.name); });

// The refusal has to come before the removal: tile and saved record both stay, and no consume
// event is sent, since nothing was consumed.
TEST(Consume, AKindNoCurrencyNamesIsRefusedAndTheItemStays) {
    // Created before the world, so it also catches what is logged while the board starts.
    TestSupport::LogCapture log;
    BoardWorld w;
    w.BoardWith({{0, 0, "Butterfly", 0}});
    w.Start();
    w.SelectAndTap({0, 0});
    w.Seconds(2);
    EXPECT_EQ(w.Describe({0, 0}), "Butterfly 0");
    EXPECT_TRUE(w.Saved().ContainsKey(Pebblefen::Board::KeyOf(Cell{0, 0})));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No currency is credited by DuelPoints: the item stays"));
    EXPECT_EQ(w.analytics->Count("TileConsume"), 0);
    // It can still be moved like any item.
    w.Drag({0, 0}, {1, 0});
    EXPECT_EQ(w.Describe({1, 0}), "Butterfly 0");
}

TEST(Consume, ARandomRecordWithoutAmountsPaysItsAmountAndIsLogged) {
    // The definition loader refuses such an item; a record made in code still pays safely.
    TestSupport::LogCapture log;
    BoardWorld w;
    w.Start();
    auto consumption = w.game->Resolve<TileConsumption>();
    // A random record normally has its amount picked from a list. With an empty list there is
    // nothing to pick, so the fixed Amount of 7 is used, and IsRandom is cleared because the
    // returned record is settled.
    const auto record = consumption->DrawRecord(
        {.Type = Pebblefen::Data::ConsumeData::ConsumeType::Gold, .Amount = 7, .IsRandom = true, .RandomAmounts = {}});
    EXPECT_EQ(record.Amount, 7);
    EXPECT_FALSE(record.IsRandom);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "lists no amounts"));
}

// Seven equal items are tapped, each paying 10 or 15. Both amounts must turn up and no third one,
// so the test depends on the draws not all coming out the same.
TEST(Consume, ARandomItemPaysOneOfItsAmounts) {
    std::vector<Item> items;
    for (int x = -5; x <= 1; ++x) items.push_back({x, 0, "Gold", 1});
    BoardWorld w;
    w.BoardWith(items);
    w.Start();
    std::map<int, int> seen;
    for (int x = -5; x <= 1; ++x) {
        // Read again before each tap, so the difference is the pay of one item and not a running
        // total.
        const float coins = w.Wallet().GoldBalance();
        w.SelectAndTap({x, 0});
        ++seen[static_cast<int>(w.Wallet().GoldBalance() - coins)];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count(10) && seen.count(15));
}

// The wallet is paid at the tap, but the bar must not jump ahead of the flying coins. A hold
// signal names the 5 coins to keep back, and a later release lets the bar show them.
TEST(Consume, TheBarHoldsTheOldFigureUntilTheCoinsLand) {
    BoardWorld w({}, false, true);
    w.BoardWith({{0, 0, "Gold", 0}});
    w.Start();
    // Both lists are filled by reference from the callbacks, and being declared ahead of the
    // subscription handles they outlive them.
    std::vector<Pebblefen::Rewards::CurrencyDisplayHold::HoldSignal> holds;
    std::vector<Pebblefen::Rewards::CurrencyDisplayHold::ReleaseSignal> releases;
    auto& bus = w.global.Bus();
    auto a =
        bus.Subscribe<Pebblefen::Rewards::CurrencyDisplayHold::HoldSignal>([&](const auto& s) { holds.push_back(s); });
    auto b = bus.Subscribe<Pebblefen::Rewards::CurrencyDisplayHold::ReleaseSignal>(
        [&](const auto& s) { releases.push_back(s); });
    TapSelected(w, {0, 0});
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0].Amounts.at(CurrencyType::Coins), 5);
    EXPECT_TRUE(releases.empty()) << "released only when the coins land";
    // Still in flight after 0.3 seconds, so a release by now would be too early.
    w.Seconds(0.3);
    EXPECT_TRUE(releases.empty());
    w.Seconds(4);
    ASSERT_EQ(releases.size(), 1u);
    // The key ties the release to its hold; with a different key the bar would keep back the 5
    // coins.
    EXPECT_EQ(releases[0].Key, holds[0].Key);
    EXPECT_TRUE(releases[0].All);
}

// Social points while the tip jar takes none: they turn into energy.
class FakeTipJar final : public Pebblefen::Board::ITipJar {
public:
    // The test sets both states directly. Increment adds up instead of overwriting, so a jar
    // credited twice with 3 points would show 6.
    bool IsActive() const override { return active; }
    bool IsComplete() const override { return complete; }
    void Increment(int amount) override { filled += amount; }
    bool active = true, complete = false;
    int filled = 0;
};

// The last two numbers are the expected results; in each case one of them is 3 and the other 0, as
// the points go to one place only.
struct JarCase {
    const char* name;
    bool active, complete;
    int filled, energy;
};
class TipJar : public testing::TestWithParam<JarCase> {};

TEST_P(TipJar, SocialPointsFillAnOpenJarElseTurnIntoEnergy) {
    BoardWorld w;
    w.Start();
    auto jar = std::make_shared<FakeTipJar>();
    jar->active = GetParam().active;
    jar->complete = GetParam().complete;
    // Built by hand to pass in the fake jar, while the other services come from the running world.
    // Energy is therefore credited where EnergyBalance reads it.
    TileConsumption consumption(
        w.game->Resolve<Di::SignalBus>(), w.game->Resolve<Pebblefen::Rewards::CurrencyTracker>(),
        w.game->Resolve<Pebblefen::Data::CurrencyData>(), w.random, {}, Di::Optional<Pebblefen::Board::ITipJar>(jar));
    // Read before Resolve, so energy added in either step below would be counted.
    const int energy = w.EnergyBalance();
    auto plan = consumption.Resolve({.Type = Pebblefen::Data::ConsumeData::ConsumeType::Social, .Amount = 3});
    ASSERT_TRUE(plan);
    bool removed = false;
    // The removal is handed in as a callback, so taking the tile away and crediting its worth
    // happen within one call and the caller can't do one without the other.
    consumption.RemoveAndCredit(*plan, [&] { removed = true; });
    EXPECT_TRUE(removed);
    EXPECT_EQ(jar->filled, GetParam().filled);
    EXPECT_EQ(w.EnergyBalance() - energy, GetParam().energy);
    // The effect shows what is paid.
    EXPECT_EQ(plan->Record.Type, GetParam().energy ? Pebblefen::Data::ConsumeData::ConsumeType::Energy
                                                   : Pebblefen::Data::ConsumeData::ConsumeType::Social);
}

// A complete jar takes nothing even while it is active, so both conditions are needed before
// points go into it.
INSTANTIATE_TEST_SUITE_P(States, TipJar,
                         testing::Values(JarCase{"Open", true, false, 3, 0}, JarCase{"Inactive", false, false, 0, 3},
                                         JarCase{"Complete", true, true, 0, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// The tile must stay when its points have nowhere to go; removing it would lose them.
TEST(Consume, ExperienceWithoutAnExperienceServiceIsRefused) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Experience", 0}});
    w.Start();
    TestSupport::LogCapture log;
    w.SelectAndTap({0, 0});
    EXPECT_EQ(w.Describe({0, 0}), "Experience 0");
}

// Sunshine: pulls in its equal neighbours and cleans G + Amount x (G + 1) hit points of slime
// from the nearest trapped items; it pays nothing.
struct SunCase {
    // The after list names only the cells to check, and "trapped" in a text means that slime is
    // left on the item.
    const char* name;
    std::vector<Item> items;
    std::vector<std::pair<Cell, std::string>> after;
};
class Sunshine : public testing::TestWithParam<SunCase> {};

// The tap goes to the cell {-2, 1}, so each case has to put a Sunshine there.
TEST_P(Sunshine, CleansTheNearestSlimeByItsGroup) {
    TestSupport::LogCapture log;
    BoardWorld w;
    w.BoardWith(GetParam().items);
    w.Start();
    const float coins = w.Wallet().GoldBalance();
    w.SelectAndTap({-2, 1});
    w.Seconds(4);
    for (const auto& [cell, text] : GetParam().after)
        EXPECT_EQ(w.Describe(cell), text) << Pebblefen::Board::CellText(cell);
    EXPECT_EQ(w.Wallet().GoldBalance(), coins);
    // Errors about sprites are let through; any other logged error fails the case, even if the
    // board ends up as expected.
    for (const auto& e : log.Entries())
        if (e.level >= Engine::LogLevel::Error && e.message.find("[Sprites]") == std::string::npos)
            ADD_FAILURE() << e.message;
    w.Flush();
    auto grids = w.ReadFromDisk<BoardWorld::GridState>();
    // The saved board must hold as many entries as there are tiles, so the sunshine and the
    // neighbours it pulled in can't linger in the record.
    EXPECT_EQ(grids->Grids.at(BoardWorld::GridState::InventoryKey).MergeGrid.size(), w.Board().Tiles().size());
}

// The cleaning is spent item by item. Alone it is 2: the Wood with 3 keeps 1 and stays trapped,
// and the farther Stone is not reached. With two neighbours it is 8: the Wood items take 5 and 3,
// which frees both and leaves nothing for the Stone.
INSTANTIATE_TEST_SUITE_P(
    Groups, Sunshine,
    testing::Values(
        // Alone, Amount 2: two hit points; the nearer trapped item first.
        SunCase{"AloneCleansItsAmount",
                {{-2, 1, "Sunshine", 0}, Trapped({0, 1, "Wood", 1}, 3), Trapped({-5, 5, "Stone", 0}, 1)},
                {{{-2, 1}, "-"}, {{0, 1}, "Wood 1 trapped"}, {{-5, 5}, "Stone 0 trapped"}}},
        SunCase{"CleanedToZeroTheTrapOpens",
                {{-2, 1, "Sunshine", 0}, Trapped({-1, 2, "Wood", 1}, 2)},
                {{{-1, 2}, "Wood 1"}}},
        // Two equal neighbours: 2 + 2 x 3 = 8, and the neighbours are pulled in.
        SunCase{
            "AGroupOfThreeCleansEight",
            {{-2, 1, "Sunshine", 0},
             {-2, 2, "Sunshine", 0},
             {-2, 3, "Sunshine", 0},
             Trapped({0, 1, "Wood", 1}, 5),
             Trapped({-4, 1, "Wood", 2}, 3),
             Trapped({1, -3, "Stone", 0}, 4)},
            {{{-2, 2}, "-"}, {{-2, 3}, "-"}, {{0, 1}, "Wood 1"}, {{-4, 1}, "Wood 2"}, {{1, -3}, "Stone 0 trapped"}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
