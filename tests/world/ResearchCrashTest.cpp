// A research killed at every file step: a child process researches the last item of a tome
// through the real save layer and dies by SIGKILL at one changing file operation. After each kill
// the game starts again on the same folder, and a player who sees the item still unresearched
// asks again: the points are spent once, the item's reward ("research:{item}") and the tome's
// ("tome:{tome}") are paid once, and nothing is half-written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ResearchSession.h"
#include "framework/data/PosixFileSystem.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace ResearchTest;
namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

class ResearchCrashTest : public ::testing::Test {
protected:
    fs::path Folder() const { return folder.Path() / "save"; }

    // 8 points, the tome received and its first item researched: the second one completes it.
    void Prepare() {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        Session s(Folder(), std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>());
        s.State().ResearchBalance = 8;
        s.State().UnlockedTomes = {"Tome00"};
        s.State().ActiveTier = "Tome00";
        s.State().Completed = {"00_Item1"};
        s.research->ForceSave();
        s.Settle();
    }

    bool Run(int step) {
        Prepare();
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<TestSupport::KillingFileSystem>();
            Session first(Folder(), files);
            files->Arm(step);
            first.Unlock("Tome00", "00_Item2");
            first.Settle();
        });
    }

    TestSupport::TempFolder folder;
};

TEST_F(ResearchCrashTest, AResearchKilledAtAnyFileStepSpendsAndPaysOnce) {
    auto check = [&](const std::string& what, bool) {
        Session again(Folder(), std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>());
        const bool done = again.State().IsResearched("00_Item2");
        if (done) {
            // Everything of the research landed together.
            EXPECT_EQ(again.State().ResearchBalance, 3) << what;
            EXPECT_EQ(again.State().CompletedTomes, std::vector<std::string>{"Tome00"}) << what;
            EXPECT_EQ(again.Balance(CurrencyType::Coins), 110) << what;
        } else {
            // None of it did.
            EXPECT_EQ(again.State().ResearchBalance, 8) << what;
            EXPECT_TRUE(again.State().CompletedTomes.empty()) << what;
            EXPECT_EQ(again.Balance(CurrencyType::Coins), 0) << what;
        }
        // The player asks again (the window offers only what is not researched).
        if (!done) again.Unlock("Tome00", "00_Item2");
        again.Unlock("Tome00", "00_Item2");  // a repeat changes nothing
        again.Settle();
        EXPECT_EQ(again.State().ResearchBalance, 3) << what;
        EXPECT_EQ(again.State().Completed, (std::vector<std::string>{"00_Item1", "00_Item2"})) << what;
        EXPECT_EQ(again.State().CompletedTomes, std::vector<std::string>{"Tome00"}) << what;
        EXPECT_EQ(again.Balance(CurrencyType::Coins), 10 + 100) << what << ": the item's and the tome's coins, once";
        for (const auto& row : again.ledgerRecord->Data().Rows) EXPECT_FALSE(row.IsPending()) << what;
        EXPECT_EQ(again.ledgerRecord->Data().Rows.size(), 2u) << what;
    };
    TestSupport::KillAtEveryFileStep(
        {.work = "the research",
         .limit = 200,
         .minimumKills = 10,
         .writes = "the research is one commit of the research record, the ledger and the player's coins"},
        [&](int step) { return Run(step); }, check);
}

}  // namespace
