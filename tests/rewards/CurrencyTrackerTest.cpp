// The wallet: first-start balances, the effects of a change in their order, statistics,
// reasons, the energy path with its batched analytics, and balance queries.
#include "rewards/CurrencyTracker.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "WalletTestSupport.h"
#include "support/QuietLog.h"

namespace {

using namespace WalletTest;
using Balances = std::map<CurrencyType, double>;

// ---- First start ----------------------------------------------------------------------------

struct StartCase {
    // One way for a player to arrive: the remote settings, the saved balances, and what the record
    // must hold once the wallet exists.
    const char* name;
    int startingGems;
    int startingEnergy;
    Balances saved;     // the record as loaded
    Balances expected;  // after the wallet is made
    int forcedSaves;
};

class FirstStart : public testing::TestWithParam<StartCase> {};

// Settings and saved balances must be in place before the wallet is made, because making it is
// what fills in the missing entries.
TEST_P(FirstStart, SeedsOnlyTheMissingBalances) {
    const StartCase& c = GetParam();
    WalletWorld world;
    world.settings->gems = c.startingGems;
    world.settings->energy = c.startingEnergy;
    world.Balances(c.saved);
    world.Wallet();
    // The whole map is compared, so an extra entry fails the case as surely as a wrong amount.
    EXPECT_EQ(world.record->record.Currencies, c.expected);
    EXPECT_EQ(world.record->forced, c.forcedSaves);
    EXPECT_TRUE(world.currencySignals.empty()) << "seeding is no balance change";
    EXPECT_TRUE(world.stats.empty());
}

// What counts is whether an entry exists, not its amount: a saved 0 stays 0. However many entries
// are missing, there is one forced save, and none when all three exist. A starting energy of 0 or
// below becomes 100, while starting gems of 0 are accepted.
INSTANTIATE_TEST_SUITE_P(
    Wallet, FirstStart,
    testing::Values(
        StartCase{"DefaultSettings",
                  30,
                  100,
                  {},
                  {{CurrencyType::Gems, 30}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 100}},
                  1},
        StartCase{"ZeroStartingEnergyGivesTheDefault",
                  30,
                  0,
                  {},
                  {{CurrencyType::Gems, 30}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 100}},
                  1},
        StartCase{"NegativeStartingEnergyGivesTheDefault",
                  30,
                  -5,
                  {},
                  {{CurrencyType::Gems, 30}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 100}},
                  1},
        StartCase{"RemoteEnergyOfOne",
                  30,
                  1,
                  {},
                  {{CurrencyType::Gems, 30}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 1}},
                  1},
        StartCase{"ZeroStartingGemsTakenAsTheyAre",
                  0,
                  100,
                  {},
                  {{CurrencyType::Gems, 0}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 100}},
                  1},
        StartCase{"ExistingSaveKeepsItsBalances",
                  30,
                  100,
                  {{CurrencyType::Gems, 7}, {CurrencyType::Coins, 12.5}, {CurrencyType::Energy, 3}},
                  {{CurrencyType::Gems, 7}, {CurrencyType::Coins, 12.5}, {CurrencyType::Energy, 3}},
                  0},
        StartCase{"AnEmptiedBalanceIsNotRefilled",
                  30,
                  100,
                  {{CurrencyType::Gems, 0}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 0}},
                  {{CurrencyType::Gems, 0}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 0}},
                  0},
        StartCase{
            "OnlyTheMissingOnesAreAdded",
            30,
            100,
            {{CurrencyType::Gems, 7}, {CurrencyType::Maps, 2}},
            {{CurrencyType::Gems, 7}, {CurrencyType::Maps, 2}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 100}},
            1}),
    [](const testing::TestParamInfo<StartCase>& testInfo) { return std::string(testInfo.param.name); });

// ---- General changes ------------------------------------------------------------------------

TEST(Wallet, AChangeRunsItsEffectsInOrder) {
    WalletWorld world;
    auto& wallet = world.Wallet();
    std::vector<std::string> journal;
    // Making the wallet on an empty record has already forced one save. Without this reset the
    // journal would read "saved 2".
    world.record->forced = 0;
    (void)wallet.OnBalanceUpdated.Add([&](CurrencyType c, float balance) {
        // The save count is read while the listener runs, which proves the forced save comes
        // before listeners hear the new balance.
        journal.push_back("balance " + Pebblefen::Data::ToString(c) + " " + std::to_string(static_cast<int>(balance)) +
                          " saved " + std::to_string(world.record->forced));
    });
    // The subscriptions stay in locals so that they last through the change below. Each adds one
    // word to the same journal, which makes the order between signals visible.
    auto s1 = world.bus->Subscribe<CurrencyTracker::CurrencySignal>([&] { journal.push_back("currency"); });
    auto s2 = world.bus->Subscribe<WalletWorld::BalanceChanged>([&] { journal.push_back("changed"); });
    auto s4 = world.bus->Subscribe<WalletWorld::CurrencyEvent>([&] { journal.push_back("event"); });

    wallet.ModifyBalance(CurrencyType::Coins, 25, "FillOrder", "None");
    EXPECT_EQ(journal, (std::vector<std::string>{"balance Coins 25 saved 1", "currency", "changed", "event"}));
}

TEST(Wallet, AZeroChangeSavesAndSignalsButSendsNoCurrencyEvent) {
    WalletWorld world;
    auto& wallet = world.Wallet();
    // The first start's own forced save has to be forgotten too, or the count below would be 2.
    world.ForgetSignals();
    int raised = 0;
    (void)wallet.OnBalanceUpdated.Add([&](CurrencyType, float) { ++raised; });

    wallet.ModifyBalance(CurrencyType::Coins, 0, "Nothing", "None");
    EXPECT_EQ(world.record->forced, 1);
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(world.currencySignals.size(), 1u);
    EXPECT_EQ(world.currencySignals[0].Type, CurrencyType::Coins);
    ASSERT_EQ(world.stats.size(), 1u);
    // Zero falls on the earning side, so a statistic is still raised, with an amount of 0.
    EXPECT_EQ(world.stats[0].Id, "Coins_Earned");
    EXPECT_EQ(world.stats[0].Amount, 0);
    EXPECT_TRUE(world.currencyEvents.empty());
}

struct StatCase {
    CurrencyType currency;
    float amount;
    const char* statId;
    std::int64_t statAmount;
};

class Statistics : public testing::TestWithParam<StatCase> {};

TEST_P(Statistics, CountTheWholePartOfTheChange) {
    const StatCase& c = GetParam();
    WalletWorld world;
    world.Wallet().ModifyBalance(c.currency, c.amount, "Test", "t-1");
    ASSERT_EQ(world.stats.size(), 1u);
    EXPECT_EQ(world.stats[0].Id, c.statId);
    EXPECT_EQ(world.stats[0].Amount, c.statAmount);
    ASSERT_EQ(world.currencyEvents.size(), 1u);
    EXPECT_EQ(world.currencyEvents[0].Amount, c.amount);
    EXPECT_EQ(world.currencyEvents[0].TransactionId, "t-1");
}

// A loss of 0.5 is still Spent, although its whole part is 0. 1e30 does not fit in 64 bits and is
// held at the largest value. The energy row goes through ModifyBalance, which does send a currency
// event, unlike ModifyEnergy.
INSTANTIATE_TEST_SUITE_P(Wallet, Statistics,
                         testing::Values(StatCase{CurrencyType::Coins, 2.7f, "Coins_Earned", 2},
                                         StatCase{CurrencyType::Coins, -0.5f, "Coins_Spent", 0},
                                         StatCase{CurrencyType::Gems, -3, "Gems_Spent", 3},
                                         StatCase{CurrencyType::PassPoints, 4, "PassPoints_Earned", 4},
                                         StatCase{CurrencyType::Energy, 1e30f, "Energy_Earned",
                                                  std::numeric_limits<std::int64_t>::max()}));

TEST(Wallet, BalancesAreCountedInSingleFloats) {
    WalletWorld world;
    world.Balances({{CurrencyType::Coins, 0.1}, {CurrencyType::Gems, 0}, {CurrencyType::Energy, 1}});
    auto& wallet = world.Wallet();
    wallet.ModifyBalance(CurrencyType::Coins, 0.2f, "Test", "None");
    // The record stores doubles, but the sum is made in float and then widened. Adding in double
    // would give a slightly different number, and this exact comparison would fail.
    EXPECT_EQ(world.Stored(CurrencyType::Coins), static_cast<double>(0.1f + 0.2f));
    EXPECT_EQ(world.currencyEvents.at(0).Balance, 0.1f + 0.2f);

    // The balances are replaced under a living wallet, which works because the wallet reads the
    // record at each change and keeps no copy.
    world.Balances({{CurrencyType::Coins, 16777216}, {CurrencyType::Gems, 0}, {CurrencyType::Energy, 1}});
    // The overload without a currency changes coins. 16777216 + 1 has no float of its own and
    // rounds back to 16777216.
    wallet.ModifyBalance(1.0f, "Test", "None");
    EXPECT_EQ(wallet.GoldBalance(), 16777216.0f) << "beyond 2^24 a single float has no room for one more coin";
}

TEST(Wallet, TheNoneCurrencyIsLoggedAndChangesNothing) {
    WalletWorld world;
    auto& wallet = world.Wallet();
    world.ForgetSignals();
    // A copy, not a reference: a reference would follow the record and the comparison below could
    // not fail.
    const Balances before = world.record->record.Currencies;
    AnalyticsTest::LogCapture log;
    // Output is quiet only around the call that is expected to log an error. The capture still
    // receives the message.
    TestSupport::SetLogQuiet(true);
    wallet.ModifyBalance(CurrencyType::None, 10, "Test", "None");
    TestSupport::SetLogQuiet(false);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Attempting to modify a currency balance for the \"None\" currency"));
    EXPECT_EQ(world.record->record.Currencies, before);
    EXPECT_EQ(world.record->forced, 0);
    EXPECT_TRUE(world.currencySignals.empty());
    EXPECT_TRUE(world.stats.empty());
}

// Nothing stops at zero here: 3 - 5 is stored and reported as -2. Callers that must not overdraw
// have to check the balance first.
TEST(Wallet, OverdrawingLeavesANegativeBalance) {
    WalletWorld world;
    world.Balances({{CurrencyType::Gems, 3}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 0}});
    auto& wallet = world.Wallet();
    int gems = 0;
    (void)wallet.OnGemsUpdated.Add([&](int g) { gems = g; });
    wallet.ModifyGems(-5, "Pop Bubble", "None");
    EXPECT_EQ(wallet.GemBalance(), -2);
    EXPECT_EQ(gems, -2);
}

TEST(Wallet, ReasonsAndTransactionsReachTheCurrencyEvent) {
    WalletWorld world;
    auto& wallet = world.Wallet();
    float gold = -1;
    (void)wallet.OnGoldUpdated.Add([&](float g) { gold = g; });
    // With no currency named this is a change of coins, so it raises OnGoldUpdated and its event
    // carries Coins.
    wallet.ModifyBalance(12, "FillOrder", "order-7");
    wallet.ModifyBalance(CurrencyType::Maps, 1, "", "None");
    ASSERT_EQ(world.currencyEvents.size(), 2u);
    EXPECT_EQ(world.currencyEvents[0].CurrencyType, CurrencyType::Coins);
    EXPECT_EQ(world.currencyEvents[0].Reason, "FillOrder");
    EXPECT_EQ(world.currencyEvents[0].TransactionId, "order-7");
    EXPECT_EQ(world.currencyEvents[0].Balance, 12.0f);
    // An empty reason is replaced in the event, so analytics does not receive a blank one.
    EXPECT_EQ(world.currencyEvents[1].Reason, "No reason");
    EXPECT_EQ(gold, 12.0f);
    EXPECT_EQ(world.currencySignals.back().GoldBalance, 12.0f);
    // The signal holds the address of the record's own map, not a snapshot. A receiver that keeps
    // the pointer sees later changes through it, and must not outlive the record.
    EXPECT_EQ(world.currencySignals.back().Balances, &world.record->record.Currencies) << "the live map";
}

// ---- Energy ---------------------------------------------------------------------------------

TEST(Wallet, SpendingTheLastEnergyDelaysTheSaveAndReportsZero) {
    WalletWorld world;
    // All three balances are given, so making the wallet seeds nothing and forces no save. That is
    // why forced can be compared with 0 without a reset.
    world.Balances({{CurrencyType::Gems, 0}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 3}});
    auto& wallet = world.Wallet();
    int energy = -1;
    (void)wallet.OnEnergyUpdated.Add([&](int e) { energy = e; });

    wallet.ModifyEnergy(-3, "SpawnItem", "None");
    EXPECT_EQ(wallet.EnergyBalance(), 0);
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(world.record->forced, 0);
    // Spending energy asks for a save after a delay instead of forcing one, so quick taps do not
    // each force a write.
    EXPECT_EQ(world.record->delayed, std::vector<int>{CurrencyTracker::kEnergySpendSaveDelaySeconds});
    ASSERT_EQ(world.currencySignals.size(), 1u);
    // The energy path signals with no currency type and an amount of 0. Receivers have to read
    // EnergyBalance rather than rely on Type or Amount.
    EXPECT_EQ(world.currencySignals[0].Type, CurrencyType::None);
    EXPECT_EQ(world.currencySignals[0].Amount, 0.0f);
    EXPECT_EQ(world.currencySignals[0].EnergyBalance, 0);
    ASSERT_EQ(world.stats.size(), 1u);
    EXPECT_EQ(world.stats[0].Id, "Energy_Spent");
    EXPECT_EQ(world.stats[0].Amount, 3);
    // Energy spent this way is reported through the batched EnergyFlow, so no separate currency
    // event goes out.
    EXPECT_TRUE(world.currencyEvents.empty());
    // This has to be checked before the flush below, which sends further events: back() must still
    // be the ZeroEnergy event.
    ASSERT_EQ(world.Sent("ZeroEnergy"), 1);
    EXPECT_EQ(world.command->sent.back().parameters,
              (Pebblefen::Framework::Core::EventParameters{{"Reason", "SpawnItem"}}));

    const auto flow = world.FlushedEnergyFlow();
    ASSERT_EQ(flow.size(), 1u);
    EXPECT_EQ(flow[0].Get("Reason"), "SpawnItem");
    // The flow keeps the sign of the change, -3, whereas the Energy_Spent statistic counts it as
    // 3.
    EXPECT_EQ(flow[0].Get("Value"), "-3");
    EXPECT_EQ(flow[0].Get("Balance"), "0");
}

TEST(Wallet, ProductionTapsAreBatchedByReason) {
    WalletWorld world;
    auto& wallet = world.Wallet();
    // Five equal reasons are merged into one flow entry with the value -5. The boosted taps have a
    // reason of their own and so an entry of their own.
    for (int i = 0; i < 5; ++i) wallet.ModifyEnergy(-1, "SpawnItem", "None");
    wallet.ModifyEnergy(-3, "SpawnItemBoosted", "None");
    wallet.ModifyEnergy(20, "LevelUp", "None");
    // The start is 100, and 100 - 5 - 3 + 20 = 112.
    EXPECT_EQ(wallet.EnergyBalance(), 112);
    EXPECT_EQ(world.Sent("EnergyFlow"), 0) << "nothing sent per tap";
    EXPECT_EQ(world.record->forced, 2) << "the first start, then the gain";

    const auto flow = world.FlushedEnergyFlow();
    ASSERT_EQ(flow.size(), 3u);
    EXPECT_EQ(flow[0].Get("Reason"), "LevelUp");  // credits are sent before debits
    EXPECT_EQ(flow[1].Get("Reason"), "SpawnItem");
    EXPECT_EQ(flow[1].Get("Value"), "-5");
    EXPECT_EQ(flow[2].Get("Reason"), "SpawnItemBoosted");
    EXPECT_EQ(world.stats.back().Id, "Energy_Earned");
}

// The two paths treat fractions differently. ModifyBalance adds them, 5 + 0.5 = 5.5. ModifyEnergy
// starts from the whole balance, so its result is 5 - 1 = 4, not 4.5, and the stored half is lost.
TEST(Wallet, EnergyChangesDropTheFractionFirst) {
    WalletWorld world;
    world.Balances({{CurrencyType::Gems, 0}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 5}});
    auto& wallet = world.Wallet();
    wallet.ModifyBalance(CurrencyType::Energy, 0.5f, "Reward", "None");
    EXPECT_EQ(world.Stored(CurrencyType::Energy), 5.5);
    EXPECT_EQ(wallet.EnergyBalance(), 5);
    wallet.ModifyEnergy(-1, "SpawnItem", "None");
    EXPECT_EQ(world.Stored(CurrencyType::Energy), 4.0);
}

// Setting the balance is a bare write: no save, no delayed save and no signal. A caller that needs
// it saved or shown has to see to that itself.
TEST(Wallet, SettingEnergyWritesOnlyTheEntry) {
    WalletWorld world;
    auto& wallet = world.Wallet();
    world.ForgetSignals();
    wallet.SetEnergyBalance(42);
    EXPECT_EQ(wallet.EnergyBalance(), 42);
    EXPECT_EQ(world.record->forced, 0);
    EXPECT_TRUE(world.record->delayed.empty());
    EXPECT_TRUE(world.currencySignals.empty());
}

// The sum of 2147483000 and 2147483647 is far beyond an int, where plain int addition would be
// undefined. The result stays at 2147483647.
TEST(Wallet, AnEnergyChangeBeyondTheIntegerRangeIsClamped) {
    WalletWorld world;
    world.Balances({{CurrencyType::Gems, 0}, {CurrencyType::Coins, 0}, {CurrencyType::Energy, 2147483000.0}});
    auto& wallet = world.Wallet();
    wallet.ModifyEnergy(std::numeric_limits<int>::max(), "Debug", "None");
    EXPECT_EQ(wallet.EnergyBalance(), std::numeric_limits<int>::max());
}

// ---- Queries --------------------------------------------------------------------------------

TEST(Wallet, TypedBalancesTruncateStoredValues) {
    WalletWorld world;
    // Truncation goes towards zero, so -2.5 reads as -2, not -3. Coins are not truncated and keep
    // their 2.25.
    world.Balances({{CurrencyType::Gems, 5.9}, {CurrencyType::Coins, 2.25}, {CurrencyType::Energy, -2.5}});
    auto& wallet = world.Wallet();
    EXPECT_EQ(wallet.GemBalance(), 5);
    EXPECT_EQ(wallet.EnergyBalance(), -2);
    EXPECT_EQ(wallet.GoldBalance(), 2.25f);
    world.record->record.Currencies[CurrencyType::Gems] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(wallet.GemBalance(), 0) << "a broken stored value reads as 0, not as whatever the cast gives";
    world.record->record.Currencies.erase(CurrencyType::Gems);
    // The typed getter requires its entry and throws when it is gone. GetBalance by currency is
    // lenient instead: a currency never stored, such as Key below, reads as 0.
    EXPECT_THROW((void)wallet.GemBalance(), std::out_of_range);
}

TEST(Wallet, BalancesByName) {
    WalletWorld world;
    // Only these two currencies get display data here. The icon queries depend on it; the balance
    // queries also work for Key, which has none.
    world.currencyData->Currencies.Insert(CurrencyType::Gems, {.Icon = "Icons/Gem"});
    world.currencyData->Currencies.Insert(CurrencyType::Coins, {.Icon = "Icons/Coin"});
    auto& wallet = world.Wallet();
    EXPECT_EQ(wallet.GetBalance(CurrencyType::Key), 0.0f);
    EXPECT_EQ(wallet.GetBalance("Key"), 0.0f);
    EXPECT_EQ(wallet.GetBalance("Gems"), 30.0f);
    EXPECT_EQ(wallet.GetBalance("2"), 30.0f) << "a number is the currency's value";
    EXPECT_EQ(wallet.GetIcon("Gems"), "Icons/Gem");
    EXPECT_EQ(wallet.GetIcon("Coins"), "Icons/Coin");

    // Turns a call into the text of its invalid_argument, or "no error" if it returns. An
    // exception of another type is not caught and fails the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { wallet.GetBalance("None"); }),
              "Attempting to get the currency balance for the \"None\" currency");
    // Names must match the currency exactly, including case: coins are "Coins", so "Gold" is
    // unknown, and "gems" is not "Gems". Each message repeats the name as it was given.
    EXPECT_EQ(message([&] { wallet.GetBalance("Gold"); }), "Currency type Gold not supported");
    EXPECT_EQ(message([&] { wallet.GetBalance("gems"); }), "Currency type gems not supported");
    // Energy is a currency with a balance, yet asking for its icon is refused with the same
    // message as an unknown name.
    EXPECT_EQ(message([&] { wallet.GetIcon("Energy"); }), "Currency type Energy not supported");
}

}  // namespace
