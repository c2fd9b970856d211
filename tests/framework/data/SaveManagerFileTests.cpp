// The save manager on the real file layer: writes on the worker, results back on the main thread.
#include <gtest/gtest.h>

#include <memory>

#include "FileIOTestFixture.h"
#include "framework/data/SaveManager.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Counter;

class SaveManagerOnFilesTest : public SaveTest::FileIOFixture {
public:
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<SaveTest::FakeExceptionHandler> errors = std::make_shared<SaveTest::FakeExceptionHandler>();
    std::shared_ptr<FileIO> shared = std::move(io);

    std::unique_ptr<SaveManager<Counter>> Make() {
        return std::make_unique<SaveManager<Counter>>(
            errors, shared, Di::All<IDataFix<Counter>>{}, std::make_shared<Pebblefen::Framework::Core::ErrorEvents>(),
            Di::Named<int, "saveSlot">{0}, clock, std::make_shared<PauseFlushBudget>());
    }
    void SettleAll() {
        shared->Drain();
        frames.Frame();
    }
};

TEST_F(SaveManagerOnFilesTest, ARecordSavedIsTheRecordLoadedAfterARestart) {
    {
        auto m = Make();
        m->Data().Value = 41;
        m->ForceSave();
        SettleAll();
    }
    auto again = Make();
    EXPECT_EQ(again->Data().Value, 41);
    EXPECT_TRUE(errors->logged.empty());
}

// A record a new player never changes is written once, with its defaults: one damaged file of
// it must not end the game on the error screen.
TEST_F(SaveManagerOnFilesTest, ARecordWrittenOnlyOnceComesBackWhenItsFileIsDamaged) {
    Make();
    SettleAll();  // the new record's only write
    TestSupport::WriteText(P(), "\x01garbage");

    auto again = Make();
    EXPECT_TRUE(errors->fatal.empty());
    EXPECT_EQ(again->Data(), Counter{});
    SettleAll();
    EXPECT_EQ(ValueIn(P()), 0);
}

TEST_F(SaveManagerOnFilesTest, AWriteThatFailsOnTheWorkerIsReportedAndWrittenOnTheNextTick) {
    auto m = Make();
    SettleAll();                      // the new record's first write
    faulty->FailAt(0, false, false);  // the next write fails once, as a full disk would
    m->Data().Value = 7;
    m->ForceSave();
    SettleAll();

    ASSERT_EQ(errors->logged.size(), 1u);
    EXPECT_EQ(errors->logged[0].condition, "ErrorSaving");
    EXPECT_NE(ValueIn(P()), 7);  // the failure was not taken for a save

    m->Tick();  // retried
    SettleAll();
    EXPECT_EQ(ValueIn(P()), 7);
    EXPECT_EQ(TestSupport::ReadText(folder.Path() / "saveexception"), "std::system_error");
    EXPECT_EQ(errors->logged.size(), 1u);
}

}  // namespace
