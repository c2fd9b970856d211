// The game binary, started as a child process, killed by SIGKILL while the player buys the only
// item of the cosmetic progression event's first level: a kill lands before each rename of the
// event's record, the reward ledger and the player record (the points spent, the item's flag,
// the item, the level's completion rewards). The game then starts again on the same folder and
// the player taps buy once more (refused when the first purchase went through; the screen's
// opening pays a completed level whose rewards are missing): whatever the moment, the points were
// spent once, the item granted once and the level paid once. The same at an instance's end, whose
// leftover points are exchanged for energy (below).
#include <gtest/gtest.h>

#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "events/CosmeticProgressionEventState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;
using TestSupport::SavedBalance;

constexpr const char* kRecords = "CosmeticProgressionEventState:RewardLedgerState:PlayerState";
constexpr const char* kTrigger = "Cafe-Zone01-03CafeKitchen-001CleanDebris";
constexpr double kPoints = 100;
constexpr double kItemCost = 30;  // cloth_lilac, the only item of level 0
constexpr double kLevelCoins = 50;

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 3
command cosmetic-buy 0:0
advance 2
quit
)";

constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 3
command cosmetic-buy 0:0
advance 2
quit
)";

class CosmeticPurchaseKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    CosmeticPurchaseKill() : ChildGame("cosmetic-purchase-kill") {}

    static int Rows(const fs::path& data, const std::string& keyPart) {
        return TestSupport::SavedClaimKeys(
            data, [&](const std::string& key) { return key.find(keyPart) != std::string::npos; });
    }
};

TEST_F(CosmeticPurchaseKill, AKillAnywhereInAPurchaseSpendsGrantsAndPaysTheLevelOnceAfterTheRestart) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The trigger task done and points to spend: the event runs from the next start on.
    auto tasks = Read<Data::TaskState>(first);
    ASSERT_TRUE(tasks);
    tasks->CompletedTasksHash.insert(kTrigger);
    Write(first, *tasks);
    auto player = Read<Data::PlayerState>(first);
    ASSERT_TRUE(player);
    player->Currencies[Data::CurrencyType::CosmeticProgressionPoints] = kPoints;
    Write(first, *player);
    const double coins = SavedBalance(first, Data::CurrencyType::Coins);
    ASSERT_GE(coins, 0);

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(SavedBalance(renames.folder, Data::CurrencyType::CosmeticProgressionPoints), kPoints - kItemCost)
        << renames.log;
    ASSERT_EQ(SavedBalance(renames.folder, Data::CurrencyType::Coins), coins + kLevelCoins) << renames.log;
    ASSERT_EQ(Rows(renames.folder, ":cosmetic:0:0"), 1) << renames.log;
    ASSERT_EQ(Rows(renames.folder, ":cosmeticlevel:0"), 1) << renames.log;
    ASSERT_GE(renames.count, 2) << renames.log;

    KillBeforeEveryRename(
        first, session, restart, renames, 1, kRecords, 8, [&](const fs::path& data, const Outcome& again) {
            EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
            EXPECT_EQ(SavedBalance(data, Data::CurrencyType::CosmeticProgressionPoints), kPoints - kItemCost)
                << "spent once";
            EXPECT_EQ(SavedBalance(data, Data::CurrencyType::Coins), coins + kLevelCoins)
                << "the level paid once, never twice or lost";
            EXPECT_EQ(Rows(data, ":cosmetic:0:0"), 1);
            EXPECT_EQ(Rows(data, ":cosmeticlevel:0"), 1);
            auto after = Read<Data::PlayerState>(data);
            ASSERT_TRUE(after);
            EXPECT_EQ(after->UnlockedCustomizations.count("cloth_lilac"), 1u) << "the item granted";
            auto state = Read<Events::CosmeticProgressionEventState>(data);
            ASSERT_TRUE(state);
            EXPECT_TRUE(state->IsAllBought(0));
        });
}

// The end of an instance: the saved one is no longer listed (the feed runs another), so the first
// refresh settles it: 250 leftover points removed and 3 energy granted under the end popup's key,
// the popup only showing them. A kill before each rename of the records involved; whatever the
// moment, the next start finds the points gone and the energy granted exactly once.
constexpr const char* kEndSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-object UiRoot/PebblefenMvp/UserInterface/Region/UnclaimedRewardsView/Window/ClaimButton 30
advance 1
click UiRoot/PebblefenMvp/UserInterface/Region/UnclaimedRewardsView/Window/ClaimButton
advance 2
quit
)";

constexpr const char* kEndRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 3
click-if UiRoot/PebblefenMvp/UserInterface/Region/UnclaimedRewardsView/Window/ClaimButton 3
advance 2
quit
)";

TEST_F(CosmeticPurchaseKill, AKillAnywhereInAnInstancesEndRemovesTheLeftoverAndGrantsItsEnergyOnce) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    auto tasks = Read<Data::TaskState>(first);
    ASSERT_TRUE(tasks);
    tasks->CompletedTasksHash.insert(kTrigger);
    Write(first, *tasks);
    auto player = Read<Data::PlayerState>(first);
    ASSERT_TRUE(player);
    player->Currencies[Data::CurrencyType::CosmeticProgressionPoints] = 250;
    Write(first, *player);
    Events::CosmeticProgressionEventState ended;
    ended.ActiveEventInstance = "CosmeticProgressionEventDefault__ended";
    ended.BoughtItems[0] = {true};
    Write(first, ended);
    const double energy = SavedBalance(first, Data::CurrencyType::Energy);
    ASSERT_GE(energy, 0);

    const fs::path session = Script("end-session", kEndSession);
    const fs::path restart = Script("end-restart", kEndRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(SavedBalance(renames.folder, Data::CurrencyType::CosmeticProgressionPoints), 0) << renames.log;
    ASSERT_EQ(SavedBalance(renames.folder, Data::CurrencyType::Energy), energy + 3) << renames.log;
    ASSERT_EQ(Rows(renames.folder, "CosmeticProgressionEventDefault__ended:end:"), 1) << renames.log;
    ASSERT_GE(renames.count, 2) << renames.log;

    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 6,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(SavedBalance(data, Data::CurrencyType::CosmeticProgressionPoints), 0);
                              EXPECT_EQ(SavedBalance(data, Data::CurrencyType::Energy), energy + 3)
                                  << "the exchange granted once, never twice or lost";
                              EXPECT_EQ(Rows(data, "CosmeticProgressionEventDefault__ended:end:"), 1);
                              auto state = Read<Events::CosmeticProgressionEventState>(data);
                              ASSERT_TRUE(state);
                              EXPECT_NE(state->ActiveEventInstance, "CosmeticProgressionEventDefault__ended");
                          });
}

}  // namespace
