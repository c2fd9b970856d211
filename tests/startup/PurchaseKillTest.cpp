// The game binary, started as a child process, killed by SIGKILL while a coin pack is bought
// through the purchase pipeline: a kill lands before each rename of the store's order file, the
// purchase record (Pending saved, Granted saved, Applied saved with the goods, Delivered, the
// mirror's state), the player record (the coins) and the offer record; the game then starts
// again on the same folder, where the store reports an unconfirmed order again. Whatever the
// moment, after the restart the purchase was granted once or, when the store never charged,
// not at all, and no paid order is left unconfirmed. A reinstall (a fresh data folder on the same
// backend and store, a new player) adopts the row the backend holds for a paid order, once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "data/records/PlayerState.h"
#include "purchases/framework/PlayerPurchases.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;
using Purchases::PurchaseLedgerState;

constexpr const char* kRecords = "orders.json:PlayerPurchases:PlayerState:OfferSaveData";
constexpr int kPackCoins = 500;  // the gem shop's Grind1

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 10 Store successfully initialized
advance 1
store currency Grind1
wait-log 5 Granted (Sku Grind1)
wait-object UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton 5
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/MultiRewardView/SkipButton
wait-log 10 Delivered (Sku Grind1)
advance 2
quit
)";

// The next start: the store connects, replays what is unconfirmed, and the pipeline grants it.
constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 10 Store successfully initialized
advance 4
quit
)";

// A purchase the store charges and holds back: the Pending row is saved and mirrored, the order
// kept unconfirmed in the store's folder, and the game stops before any delivery.
constexpr const char* kChargedOnly = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 10 Store successfully initialized
advance 1
store silent
store currency Grind1
wait-log 5 Pending (Sku Grind1)
advance 3
quit
)";

class PurchaseKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    PurchaseKill() : ChildGame("purchase-kill") {}

    // The paid orders the store still holds unconfirmed, or -1 when its file does not read.
    static int Orders(const fs::path& data) {
        const auto orders = TestSupport::SavedStoreOrders(data);
        return orders ? static_cast<int>(orders->size()) : -1;
    }
    static double Coins(const fs::path& data) { return TestSupport::SavedBalance(data, Data::CurrencyType::Coins); }
    // The settled rows of Grind1 (Granted, Delivered), each applied.
    static int SettledRows(const fs::path& data, bool* allApplied = nullptr) {
        auto record = Read<Purchases::PlayerPurchases>(data);
        if (!record) return -1;
        int n = 0;
        bool applied = true;
        for (const auto& row : record->Rows())
            if (row.Sku == Purchases::PurchaseData::Id::Grind1 && row.IsSettled()) {
                ++n;
                applied = applied && row.Applied;
            }
        if (allApplied) *allApplied = applied;
        return n;
    }
};

TEST_F(PurchaseKill, AKillAnywhereOnThePurchaseRoadGrantsThePackOnceAfterTheRestart) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    const double base = Coins(first);
    ASSERT_GE(base, 0);

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(SettledRows(renames.folder), 1) << renames.log;
    ASSERT_EQ(Coins(renames.folder), base + kPackCoins);
    ASSERT_GE(renames.count, 6) << renames.log;

    // Before the charge, after it (the order saved), Pending, Granted, the goods with Applied,
    // Delivered and the mirror's states: every rename in turn.
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 18,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              bool applied = false;
                              const int settled = SettledRows(data, &applied);
                              ASSERT_TRUE(settled == 0 || settled == 1) << settled;
                              EXPECT_TRUE(applied);
                              EXPECT_EQ(Coins(data), base + kPackCoins * settled) << "granted once, or never";
                              EXPECT_EQ(Orders(data), 0) << "a paid order left unconfirmed after the restart";
                          });
}

TEST_F(PurchaseKill, AReinstallAdoptsTheBackendsRowOfAPaidOrderOnce) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    const double base = Coins(first);
    const Outcome charged = RunGame(first, Script("charged", kChargedOnly));
    ASSERT_EQ(charged.exitCode, 0) << charged.log;
    ASSERT_EQ(Orders(first), 1);
    ASSERT_EQ(SettledRows(first), 0);

    // A fresh data folder on the same backend and store: the session (the player) is not kept.
    const fs::path fresh = tmp / "fresh";
    fs::create_directories(fresh);
    fs::copy(first / "backend", fresh / "backend", fs::copy_options::recursive);
    for (const char* name : {"session.json", "session.json.backup"}) fs::remove(fresh / "backend" / name);
    const fs::path reinstall = Script("reinstall", R"(wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
wait-log 10 Store successfully initialized
wait-log 10 Granted (Sku Grind1)
advance 2
quit
)");
    const Outcome adopted = RunGame(fresh, reinstall, {}, KillTest::kFirstRunClock + 600);
    ASSERT_EQ(adopted.exitCode, 0) << adopted.log;
    auto record = Read<Purchases::PlayerPurchases>(fresh);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->Rows().size(), 1u);
    EXPECT_EQ(record->Rows()[0].MatchRule, "ServerTag");
    EXPECT_TRUE(record->Rows()[0].IsSettled());
    EXPECT_EQ(Coins(fresh), base + kPackCoins);
    EXPECT_EQ(Orders(fresh), 0);

    // Started again, nothing more is owed.
    const Outcome again = RunGame(fresh, Script("again", kRestart));
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(Coins(fresh), base + kPackCoins);
    EXPECT_EQ(SettledRows(fresh), 1);
}

}  // namespace
