// The legacy reset on an old-layout save folder and beside it: what it copies, deletes and owes,
// which folders it leaves alone, and how it reads the old purchase and task files.
#include <gtest/gtest.h>

#include <memory>

#include "data/resetter/DataResetter.h"
#include "data/resetter/JsonFileIO.h"
#include "data/resetter/LegacyFolder.h"
#include "data/resetter/PurchaseProcessor.h"
#include "data/resetter/TaskProcessor.h"
#include "framework/data/PosixFileSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace LegacyTest;
using Pebblefen::Data::DataResetter;
using Pebblefen::Data::JsonFileIO;
using Pebblefen::Data::PurchaseProcessor;
using Pebblefen::Data::TaskProcessor;

std::shared_ptr<Pebblefen::Framework::Data::PosixFileSystem> Disk() {
    return std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>();
}

class DataResetterTest : public testing::Test {
protected:
    fs::path Folder() const { return temp.Path() / "save"; }
    // The reset happens inside the constructor, so each call stands for one start of the game on
    // the same folder. Nothing but the folder carries over from one start to the next.
    DataResetter Start() { return DataResetter(Folder(), Disk()); }

    TestSupport::TempFolder temp{"reset"};
    TestSupport::LogCapture log;
};

TEST_F(DataResetterTest, AnOldLayoutFolderIsCopiedAsideDeletedAndOwedItsCompensation) {
    CopyFixture(Folder());
    Write(Folder() / "Tesk.Core.Other.version", "1");  // a stray encoding file, not a record's
    const auto resetter = Start();

    EXPECT_TRUE(resetter.ResetThisStart());
    // The base of 200, two purchases of 260 and seven task completions at 5 gems give 200 + 520 +
    // 35 = 755, the number expected in the state file below. The coins are the base of 1000 plus
    // 2500 from purchases, 3500 in all.
    EXPECT_EQ(resetter.PendingGemAward(), 200 + 2 * 260 + 5 * (3 + 4));
    EXPECT_EQ(resetter.PendingCoinAward(), 1000 + 2500);
    EXPECT_EQ(resetter.LastResetVersion(), "3.6.0");

    // The copies: every record of the fixture, byte for byte.
    const auto copies = Folder() / "Resets" / "3.6.0";
    EXPECT_EQ(Names(copies), FixtureSaveNames());
    for (const auto& name : FixtureSaveNames()) EXPECT_EQ(Read(copies / name), Read(Fixture() / name)) << name;
    // The folder: no record and no backup is left; the state, the stray ".version" and what is
    // not a save stay.
    EXPECT_EQ(Names(Folder()),
              (std::set<std::string>{"DataResetterState.json", "README.md", "Tesk.Core.Other.version"}));
    EXPECT_EQ(Read(Folder() / "DataResetterState.json"),
              R"({"LastResetVersion":"3.6.0","PendingGemAward":755,"PendingCoinAward":3500})");
    // The stray ".version" file has no record beside it and must not be reported as an error
    // either.
    EXPECT_EQ(log.CountFrom(Engine::LogLevel::Error), 0) << testing::PrintToString(log.Lines());
}

TEST_F(DataResetterTest, TheNextStartOwesTheSameAndResetsNothingMore) {
    CopyFixture(Folder());
    (void)Start();
    Write(Folder() / "Pebblefen.Data.PlayerState0.json", "{}");  // this game's first save after the reset
    const auto again = Start();
    // The old purchase and task files were deleted by the first start, so the 755 and 3500 can
    // only come from the state file. A second reset would also have removed the new save.
    EXPECT_FALSE(again.ResetThisStart());
    EXPECT_EQ(again.PendingGemAward(), 755);
    EXPECT_EQ(again.PendingCoinAward(), 3500);
    EXPECT_TRUE(fs::exists(Folder() / "Pebblefen.Data.PlayerState0.json"));
}

TEST_F(DataResetterTest, ClearingEachAwardRewritesTheState) {
    CopyFixture(Folder());
    auto resetter = Start();
    resetter.ClearPendingGemAward();
    // Read from the file and not from the resetter, to show that clearing one award is written at
    // once and leaves the other alone. A start between the two calls would still owe the 3500
    // coins.
    EXPECT_EQ(State(Folder())["PendingGemAward"], 0);
    EXPECT_EQ(State(Folder())["PendingCoinAward"], 3500);
    resetter.ClearPendingCoinAward();
    const auto reread = Start();
    EXPECT_EQ(reread.PendingGemAward(), 0);
    EXPECT_EQ(reread.PendingCoinAward(), 0);
    // The state is written through a ".tmp" file, and none may remain once the write is complete.
    EXPECT_FALSE(fs::exists(Folder() / "DataResetterState.json.tmp"));
}

// Which folders are reset: the player record present, and the state's last reset version.
TEST_F(DataResetterTest, OnlyAnOldLayoutPlayerRecordBelowTheResetVersionIsReset) {
    struct Case {
        const char* name;
        const char* state;  // the state file's text; null: none
        bool oldRecords;    // the fixture's records
        bool ownRecord;     // this game's player record with its ".version" companion
        bool resets;
        const char* recorded;  // LastResetVersion afterwards
    };
    // A reset needs the old player record, no record of this game, and either no state or a
    // version below 3.6.0. 3.5.99 and the shorter 3.6 are below it, while 3.10.0 is above because
    // 10 is compared with 6 as a number. A version that does not parse, such as "3" or "three",
    // prevents the reset. In every case 3.6.0 is the version recorded afterwards, even where
    // 3.10.0 stood before.
    const Case cases[] = {
        {"fresh install", nullptr, false, false, false, "3.6.0"},
        {"old layout, no state", nullptr, true, false, true, "3.6.0"},
        {"old layout, 2.9.0", R"({"LastResetVersion":"2.9.0","PendingGemAward":0,"PendingCoinAward":0})", true, false,
         true, "3.6.0"},
        {"old layout, 3.5.99", R"({"LastResetVersion":"3.5.99"})", true, false, true, "3.6.0"},
        {"old layout, 3.6", R"({"LastResetVersion":"3.6"})", true, false, true, "3.6.0"},
        {"already reset, 3.6.0", R"({"LastResetVersion":"3.6.0","PendingGemAward":5,"PendingCoinAward":0})", true,
         false, false, "3.6.0"},
        {"later, 3.10.0", R"({"LastResetVersion":"3.10.0"})", true, false, false, "3.6.0"},
        {"this game's folder", nullptr, false, true, false, "3.6.0"},
        {"this game's records beside old ones", nullptr, true, true, false, "3.6.0"},
        {"no dotted version", R"({"LastResetVersion":"three"})", true, false, false, "3.6.0"},
        {"one number", R"({"LastResetVersion":"3"})", true, false, false, "3.6.0"},
        {"negative number", R"({"LastResetVersion":"3.-1.0"})", true, false, false, "3.6.0"},
    };
    for (const auto& c : cases) {
        // The cases share one folder. Without this, the Resets folder of an earlier case would
        // still be there when a later one expects none.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        if (c.oldRecords) CopyFixture(Folder());
        if (c.ownRecord) {
            Write(Folder() / "Pebblefen.Data.PlayerState0.json", "binary");
            Write(Folder() / "Pebblefen.Data.PlayerState0.json.version", "1");
        }
        if (c.state) Write(Folder() / "DataResetterState.json", c.state);
        const auto before = Names(Folder());
        const auto resetter = Start();
        EXPECT_EQ(resetter.ResetThisStart(), c.resets) << c.name;
        EXPECT_EQ(resetter.LastResetVersion(), c.recorded) << c.name;
        EXPECT_EQ(fs::exists(Folder() / "Resets"), c.resets) << c.name;
        if (!c.resets) {
            auto after = Names(Folder());
            // The state file is left out of both sides, because a start that resets nothing may
            // still create or rewrite it. Every other name must be the same as before.
            after.erase("DataResetterState.json");
            auto expected = before;
            expected.erase("DataResetterState.json");
            EXPECT_EQ(after, expected) << c.name << ": the folder is untouched";
        }
    }
}

TEST_F(DataResetterTest, AnUnreadableStateResetsNothingOwesNothingAndStaysAsItIs) {
    // Three ways to be unreadable: JSON that breaks off, valid JSON that is not an object, and a
    // field of the wrong type. The old player record is present each time, so a reader that took
    // these for a missing state would reset the folder.
    for (const char* state : {"{\"LastResetVersion\":\"2.9", "[1,2]", R"({"PendingGemAward":"lots"})"}) {
        fs::remove_all(Folder());
        CopyFixture(Folder());
        Write(Folder() / "DataResetterState.json", state);
        // Cleared for each case, so that the error found at the end belongs to this state and not
        // to the one before.
        log.Clear();
        auto resetter = Start();
        EXPECT_FALSE(resetter.HasState()) << state;
        EXPECT_FALSE(resetter.ResetThisStart()) << state;
        EXPECT_EQ(resetter.PendingGemAward(), 0) << state;
        // With no state loaded, clearing an award must not write one, or the text that could not
        // be read would be replaced. The next line compares the file with the original text.
        resetter.ClearPendingGemAward();
        EXPECT_EQ(Read(Folder() / "DataResetterState.json"), state);
        EXPECT_TRUE(fs::exists(Folder() / "Pebblefen.Scripts.Data.PlayerState0.json")) << state;
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Error reading data resetter state: ")) << state;
    }
}

TEST_F(DataResetterTest, AStateWrittenHalfwayByAStoppedWriteIsTheOldOne) {
    fs::create_directories(Folder());
    Write(Folder() / "DataResetterState.json",
          R"({"LastResetVersion":"3.6.0","PendingGemAward":40,"PendingCoinAward":0})");
    // The write stopped before the temporary file replaced the real one. The start takes the
    // complete state, with its 40 gems, and removes the leftover.
    Write(Folder() / "DataResetterState.json.tmp", R"({"LastResetVersion":"3.6.0","Pend)");
    const auto resetter = Start();
    EXPECT_EQ(resetter.PendingGemAward(), 40);
    EXPECT_FALSE(fs::exists(Folder() / "DataResetterState.json.tmp"));
}

TEST_F(DataResetterTest, WithoutEitherOldFileTheBaseAwardIsOwedAndBothAreLogged) {
    fs::create_directories(Folder());
    // The player record alone is enough to trigger the reset. The purchase and task files are
    // missing, and each then adds nothing to the base of 200 gems and 1000 coins.
    Write(Folder() / "Pebblefen.Scripts.Data.PlayerState0.json", "{}");
    const auto resetter = Start();
    EXPECT_EQ(resetter.PendingGemAward(), 200);
    EXPECT_EQ(resetter.PendingCoinAward(), 1000);
    int located = 0;
    for (const auto& message : log.Messages(Engine::LogLevel::Error))
        if (message.rfind("Could not locate file ", 0) == 0) ++located;
    EXPECT_EQ(located, 2);
}

TEST(DataResetterVersions, DottedVersionsCompareNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // The first differing number decides, so 10.0 is above 9.99.99. If one version ends while all
    // numbers so far are equal, the shorter one is lower: 3.6 comes before 3.6.0, and 3.6.0 before
    // 3.6.0.1.
    const Case cases[] = {
        {"3.6.0", "3.6.0", 0},   {"2.9.0", "3.6.0", -1}, {"3.10.0", "3.6.0", 1}, {"3.6", "3.6.0", -1},
        {"3.6.0.1", "3.6.0", 1}, {"0.0.0", "3.6.0", -1}, {"10.0", "9.99.99", 1},
    };
    for (const auto& c : cases) {
        const auto a = DataResetter::ParseVersion(c.a);
        const auto b = DataResetter::ParseVersion(c.b);
        // Stops the test here if either version fails to parse, since the next line dereferences
        // both results.
        ASSERT_TRUE(a && b) << c.a << " " << c.b;
        EXPECT_EQ(DataResetter::CompareVersions(*a, *b), c.order) << c.a << " vs " << c.b;
    }
    // Two to four numbers are accepted, so "3" has too few and "3.6.0.1.2" too many. Empty parts,
    // letters, a trailing space and a number too large for 32 bits are refused as well.
    for (const char* bad : {"", "3", "3.", ".6", "3.6.0.1.2", "3.x", "3.6.0 ", "v3.6", "3..6", "99999999999.1"})
        EXPECT_FALSE(DataResetter::ParseVersion(bad)) << '"' << bad << '"';
}

// The old purchase record's transactions, as the file holds them.
TEST(DataResetterPurchases, TransactionsSumByNameAndNumberAndSkipWhatDoesNotParse) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        int gems;
        int coins;
    };
    // A product may be given by name or by number, and the number as text or as a JSON number.
    // Surrounding spaces and a plus sign are accepted, but names are case-sensitive, so "premium1"
    // is unknown. An entry that is unknown or does not parse adds 0 without spoiling the others,
    // as with "$type" beside Grind1, which still yields 2500 coins. The same product under two
    // keys counts twice.
    const Case cases[] = {
        {"no file", nullptr, 0, 0},
        {"not JSON", "{\"Transactions\":", 0, 0},
        {"no Transactions", R"({"Other":{"a":"Premium1"}})", 0, 0},
        {"by name", R"({"Transactions":{"a":"Premium1","b":"Grind6"}})", 100, 187500},
        {"by number", R"({"Transactions":{"a":"105","b":"203"}})", 7500, 31250},
        {"a number value", R"({"Transactions":{"a":104}})", 2400, 0},
        {"repeats count", R"({"Transactions":{"a":"Premium2","b":"Premium2","c":"101"}})", 780, 0},
        {"type annotation", R"({"Transactions":{"$type":"System.Collections.Generic.Dictionary","a":"Grind1"}})", 0,
         2500},
        {"unknown ids", R"({"Transactions":{"a":"999","b":"Premium7","c":"premium1","d":"-100"}})", 0, 0},
        {"unparsable", R"({"Transactions":{"a":null,"b":true,"c":{"x":1},"d":"","e":"1.5"}})", 0, 0},
        {"padded", R"({"Transactions":{"a":" Premium3 ","b":"+102"}})", 1140, 0},
        {"Transactions not an object", R"({"Transactions":["Premium1"]})", 0, 0},
    };
    TestSupport::TempFolder temp{"purchases"};
    TestSupport::LogCapture log;
    JsonFileIO io(Disk());
    for (const auto& c : cases) {
        // Removes the file of the previous case, so that a case with a null text really runs
        // without one. Removing a file that is not there is no error.
        fs::remove(temp / PurchaseProcessor::FileName);
        if (c.file) Write(temp / PurchaseProcessor::FileName, c.file);
        // A new processor for each case, so nothing read from an earlier file can enter the sums.
        PurchaseProcessor purchases(io, temp.Path());
        EXPECT_EQ(purchases.CalculateGemAward(), c.gems) << c.name;
        EXPECT_EQ(purchases.CalculateCoinAward(), c.coins) << c.name;
    }
}

TEST(DataResetterTasks, CompletionCountsSumAtFiveGemsEach) {
    struct Case {
        const char* name;
        const char* file;
        int gems;
    };
    // Counts of 3 and 4 give 7 * 5 = 35. In "skipped" only the 2 counts, giving 10: 1.5 is not
    // whole and 4294967296 does not fit 32 bits. In "negative" the sum is -8, and the award is 0
    // instead of -40. In "huge" the product is far beyond an int, and the award stops at the
    // largest one, 2147483647.
    const Case cases[] = {
        {"no file", nullptr, 0},
        {"not JSON", "not json", 0},
        {"no counts", R"({"CompletedTasks":["a"]})", 0},
        {"counts", R"({"TaskCompletionCount":{"a":3,"b":4}})", 35},
        {"counts as text", R"({"TaskCompletionCount":{"a":"3","b":" 4 "}})", 35},
        {"skipped", R"({"TaskCompletionCount":{"a":2,"b":1.5,"c":"x","d":null,"e":true,"f":4294967296}})", 10},
        {"negative", R"({"TaskCompletionCount":{"a":-9,"b":1}})", 0},
        {"huge", R"({"TaskCompletionCount":{"a":2147483647,"b":2147483647}})", 2147483647},
    };
    TestSupport::TempFolder temp{"tasks"};
    TestSupport::LogCapture log;
    JsonFileIO io(Disk());
    for (const auto& c : cases) {
        fs::remove(temp / TaskProcessor::FileName);
        if (c.file) Write(temp / TaskProcessor::FileName, c.file);
        TaskProcessor tasks(io, temp.Path());
        EXPECT_EQ(tasks.CalculateGemAward(), c.gems) << c.name;
        // Tasks are compensated in gems alone, so the coin award is 0 whatever the file holds.
        EXPECT_EQ(tasks.CalculateCoinAward(), 0) << c.name;
    }
}

}  // namespace
