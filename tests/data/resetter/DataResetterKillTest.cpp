// The legacy reset killed at each of its file steps: a child process resets the old-layout
// folder and dies by SIGKILL at one copy, state write, rename, deletion or folder flush; the
// next start in the same folder finishes the reset, owing what the whole reset owes, and the
// start after it resets nothing more.
#include <gtest/gtest.h>

#include <memory>

#include "data/resetter/DataResetter.h"
#include "data/resetter/LegacyFolder.h"
#include "framework/data/PosixFileSystem.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace LegacyTest;
using Pebblefen::Data::DataResetter;

TEST(DataResetterKill, AResetKilledAtAnyFileStepFinishesAtTheNextStartOwingTheSameOnce) {
    TestSupport::LogCapture log;  // the children's lines stay out of the output
    TestSupport::TempFolder temp{"reset-kill"};
    const fs::path folder = temp.Path() / "save";
    auto disk = [] { return std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>(); };

    TestSupport::KillAtEveryFileStep(
        {.work = "the legacy reset",
         .limit = 60,
         .minimumKills = 17,
         .writes = "four copies and their flush, the owed state, six deletions and the recorded version"},
        [&](int step) {
            fs::remove_all(folder);
            CopyFixture(folder);
            return TestSupport::KilledInChild(
                [&] { DataResetter(folder, std::make_shared<TestSupport::KillingFileSystem>(step)); });
        },
        [&](const std::string& what, bool) {
            const DataResetter next(folder, disk());
            EXPECT_EQ(next.PendingGemAward(), 755) << what;
            EXPECT_EQ(next.PendingCoinAward(), 3500) << what;
            EXPECT_EQ(next.LastResetVersion(), "3.6.0") << what;
            EXPECT_EQ(Names(folder), (std::set<std::string>{"DataResetterState.json", "README.md"})) << what;
            const auto copies = folder / "Resets" / "3.6.0";
            EXPECT_EQ(Names(copies), FixtureSaveNames()) << what;
            for (const auto& name : FixtureSaveNames())
                EXPECT_EQ(Read(copies / name), Read(Fixture() / name)) << what << ": " << name;
            EXPECT_EQ(Read(folder / "DataResetterState.json"),
                      R"({"LastResetVersion":"3.6.0","PendingGemAward":755,"PendingCoinAward":3500})")
                << what;

            const DataResetter after(folder, disk());
            EXPECT_FALSE(after.ResetThisStart()) << what;
            EXPECT_EQ(after.PendingGemAward(), 755) << what;
        });
}

}  // namespace
