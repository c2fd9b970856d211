// The deluxe track granted by a support command, killed at every file operation: a child process
// applies the command over real save files and dies by SIGKILL at one changing file operation of
// the grant (the ledger row, the landings' commit with the wallet, the delivery, the track
// entries). The restart invokes the command again, as the processor does for a command its kill
// cut short. Afterwards the full deluxe list of a player without VIP (50 gems and 40 coins) was
// granted exactly once, never the smaller upgrade list, and both entries are held.
#include <gtest/gtest.h>

#include "TrackGrantSession.h"
#include "framework/data/PosixFileSystem.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace TrackGrantTest;
using Data::CurrencyType;

class MilestoneTrackKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session fresh(folder.Path() / "base", std::make_shared<Framework::Data::PosixFileSystem>());
        baseGems = fresh.Balance(CurrencyType::Gems);
        baseCoins = fresh.Balance(CurrencyType::Coins);
    }
    bool Run(int step) {
        std::filesystem::remove_all(folder.Path() / "save");
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<TestSupport::KillingFileSystem>();
            Session first(folder.Path() / "save", files);
            files->Arm(step);
            first.Grant("cmd-7", 1);
            first.Settle();
        });
    }
    void RestartAndCheck(const std::string& what) {
        Session again(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
        again.ledger->ReplayUndelivered();
        EXPECT_EQ(again.Grant("cmd-7", 1), "Deluxe track for Bats Title (50 GEMS, 40 COINS)") << what;
        again.Settle();
        EXPECT_EQ(again.Balance(CurrencyType::Gems) - baseGems, 50) << what << ": the full list, once";
        EXPECT_EQ(again.Balance(CurrencyType::Coins) - baseCoins, 40) << what;
        EXPECT_EQ(again.Tracks(), (std::vector<std::string>{"Bats", "Bats_deluxe"})) << what;
        const auto& rows = again.ledgerRecord->Data().Rows;
        ASSERT_EQ(rows.size(), 1u) << what;
        EXPECT_FALSE(rows[0].IsPending()) << what;
    }
    TestSupport::TempFolder folder;
    int baseGems = 0, baseCoins = 0;
};

TEST_F(MilestoneTrackKillTest, AKillAtEveryFileOperationOfADeluxeGrantGrantsTheFullListOnce) {
    TestSupport::KillAtEveryFileStep(
        {.work = "the deluxe track's grant",
         .limit = 200,
         .minimumKills = 20,
         .writes = "the row, the landings with the wallet, the delivery and the entries all write"},
        [&](int step) { return Run(step); }, [&](const std::string& what, bool) { RestartAndCheck(what); });
}

}  // namespace
