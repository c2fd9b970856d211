// The support commands that change balances and grant rewards: a currency by its exact name or
// number through the wallet's own operation for it, and a command's rewards granted all or none.
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "data/records/RewardHistoryState.h"
#include "rewards/ModifyCurrencyRemoteCommand.h"
#include "rewards/RemoteCommandRewards.h"

namespace {

using namespace RewardsTest;
using Pebblefen::Data::RemoteCommandData;

// One row of the table. The id and quantity go into the command; line is the text it must return,
// and changed with after tells which balance ends at what amount.
struct CurrencyCase {
    const char* name;
    // With nullopt the document carries no id at all, which is a different case from an id that
    // matches no currency.
    std::optional<std::string> id;
    int quantity;
    std::string line;
    Pebblefen::Data::CurrencyType changed;  // None: no balance changes
    // The whole balance afterwards, not the difference: 80 gems with a quantity of -50 give 30. It
    // is compared only for the currency in changed, so rows with None leave it at 0.
    double after;
};

class ModifyCurrencyTest : public ::testing::TestWithParam<CurrencyCase>, public RewardsWorld {
protected:
    // Each after value in the table counts from these amounts, so changing one here means changing
    // its row: 100 + 25 coins is 125, 10 + 5 energy is 15. Maps are not set, and their row expects
    // 3 after adding 3.
    ModifyCurrencyTest() {
        Balances({{Pebblefen::Data::CurrencyType::Coins, 100},
                  {Pebblefen::Data::CurrencyType::Gems, 80},
                  {Pebblefen::Data::CurrencyType::Energy, 10}});
        Wallet();
    }
    std::string Invoke(std::optional<std::string> id, int quantity) {
        // Without a text table the currency's name is its key.
        ModifyCurrencyRemoteCommand modify{Di::Optional<CurrencyTracker>(wallet)};
        RemoteCommandData document;
        document.Id = std::move(id);
        document.Quantity = quantity;
        return modify.Invoke(document);
    }
};

// Checks both sides of a command: the named currency reaches its new amount and the others keep
// the one they had.
TEST_P(ModifyCurrencyTest, ChangesTheNamedBalanceOnly) {
    const CurrencyCase& c = GetParam();
    // This must be a copy, because the command changes the record itself and a reference would
    // compare the new amounts with themselves.
    const auto before = record->record.Currencies;
    EXPECT_EQ(Invoke(c.id, c.quantity), c.line);
    // The loop walks the balances as they are afterwards, so a currency the command has just added
    // is checked too. One that was not there before is expected at 0 unless it is the changed one.
    for (const auto& [currency, balance] : record->record.Currencies) {
        const auto was = before.find(currency);
        const double expected = currency == c.changed ? c.after : (was == before.end() ? 0.0 : was->second);
        EXPECT_EQ(balance, expected) << Pebblefen::Data::ToString(currency);
    }
    if (c.changed == Pebblefen::Data::CurrencyType::None) {
        // Stricter than the loop, which would accept a new entry of 0: a refused command may not
        // add or remove an entry either.
        EXPECT_EQ(record->record.Currencies, before);
    }
}

// An id is matched by exact name or by number, so "4" reaches Maps while "gems" and "3000" reach
// nothing. None is refused although it is a name of the enum.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifyCurrencyTest,
    ::testing::Values(CurrencyCase{"GemsTakenAway", "Gems", -50, "-50 GEMS", Pebblefen::Data::CurrencyType::Gems, 30},
                      CurrencyCase{"Coins", "Coins", 25, "25 COINS", Pebblefen::Data::CurrencyType::Coins, 125},
                      CurrencyCase{"Energy", "Energy", 5, "5 ENERGY", Pebblefen::Data::CurrencyType::Energy, 15},
                      CurrencyCase{"AnotherCurrencyByNumber", "4", 3, "3 MAPS", Pebblefen::Data::CurrencyType::Maps, 3},
                      CurrencyCase{"WrongCase", "gems", -50, "", Pebblefen::Data::CurrencyType::None, 0},
                      CurrencyCase{"UnnamedNumber", "3000", 5, "", Pebblefen::Data::CurrencyType::None, 0},
                      CurrencyCase{"TheNoneCurrency", "None", 5, "", Pebblefen::Data::CurrencyType::None, 0},
                      CurrencyCase{"NoId", std::nullopt, 5, "", Pebblefen::Data::CurrencyType::None, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ModifyCurrencyTest, EnergyGoesThroughTheEnergysOwnChange) {
    // Drops whatever the setup fired, so the count below belongs to this one command.
    currencySignals.clear();
    Invoke("Energy", 5);
    ASSERT_EQ(currencySignals.size(), 1u);
    EXPECT_EQ(currencySignals[0].Type, Pebblefen::Data::CurrencyType::None) << "the energy change's signal";
    EXPECT_EQ(currencySignals[0].EnergyBalance, 15);
}

// A missing wallet is an exception, while an unknown id returns normally, so the caller can tell
// the two apart. The id is a valid one, which leaves the wallet as the reason for the throw.
TEST(ModifyCurrencyWithoutWallet, LeavesTheCommandOpen) {
    ModifyCurrencyRemoteCommand handler{Di::Optional<CurrencyTracker>()};
    RemoteCommandData data;
    data.Id = "Gems";
    EXPECT_THROW(handler.Invoke(data), std::runtime_error);
}

// ---- A command's rewards, all or none ----

class RemoteCommandRewardsTest : public ::testing::Test, public RewardsWorld {};

TEST_F(RemoteCommandRewardsTest, EveryRewardIsGrantedAndRecordedAsASupportGift) {
    Balances({{Pebblefen::Data::CurrencyType::Coins, 0},
              {Pebblefen::Data::CurrencyType::Gems, 0},
              {Pebblefen::Data::CurrencyType::Energy, 0}});
    GrantRemoteCommandRewards(Handler(), *bus, {Coins(40), Tile("Wood", 1)});
    EXPECT_EQ(Stored(Pebblefen::Data::CurrencyType::Coins), 40);
    EXPECT_EQ(queue->added.size(), 1u);
    // The history gets one entry for the command, not one per reward: the coins and the tile share
    // it.
    ASSERT_EQ(historyRecord->record.Entries.size(), 1u);
    EXPECT_EQ(historyRecord->record.Entries[0].Kind, Pebblefen::Data::RewardHistoryKind::SupportGift);
    EXPECT_EQ(historyRecord->record.Entries[0].Rewards.size(), 2u);
}

// The coins stand first in the list on purpose. If rewards were granted as they were reached, 40
// coins would already be paid when the tile turned out to have no granter.
TEST_F(RemoteCommandRewardsTest, ARewardWithoutAGranterStopsTheWholeCommandBeforeAnyGrant) {
    Balances({{Pebblefen::Data::CurrencyType::Coins, 0},
              {Pebblefen::Data::CurrencyType::Gems, 0},
              {Pebblefen::Data::CurrencyType::Energy, 0}});
    Wallet();
    auto services = std::make_shared<RewardGranterServices>(bus, particles, Di::Optional<RewardHistory>(history));
    // Built by hand instead of through Handler(), so that currencies are the only type with a
    // granter.
    RewardSignalHandler onlyCurrencies(
        bus, Di::All<RewardGranter>({std::make_shared<CurrencyRewardGranter>(services, wallet, currencyData)}),
        Di::Optional<RewardHistory>(history));
    onlyCurrencies.Initialize();
    // A try block rather than EXPECT_THROW, because the message has to name the type that has no
    // granter. ADD_FAILURE only records the failure, so the balance and the history are checked in
    // either case.
    try {
        GrantRemoteCommandRewards(onlyCurrencies, *bus, {Coins(40), Tile("Wood", 1)});
        ADD_FAILURE() << "granted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No rewarder found for type Tile"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Stored(Pebblefen::Data::CurrencyType::Coins), 0) << "the coins that had a granter were not given either";
    EXPECT_TRUE(historyRecord->record.Entries.empty());
}

}  // namespace
