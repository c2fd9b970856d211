/*
 * Drives SaveManager against fakes, so that what it writes and when can be checked without a disk,
 * a worker or real time. Making a manager loads its record and runs the fixes due on it; a request
 * then stays pending until a Tick, a pause or a quit carries it out. The fake file layer notes the
 * writes and leaves them open until a test ends one with Finish, with or without an error. The
 * clock moves only through Advance, so the 30 second throttle can be checked to the millisecond.
 * What the constructor should find has to be set up before Make.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeFileIO.h"
#include "SaveTestSupport.h"
#include "TestRecords.h"
#include "framework/data/SaveManager.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Counter;
using namespace std::literals::chrono_literals;

// A fix that notes when it ran.
template <class T>
class NotingFix final : public IDataFix<T> {
public:
    // Keeps a reference to ran, so the vector has to outlive the fix and the manager that holds
    // it.
    NotingFix(int version, std::string name, std::vector<std::string>& ran)
        : version_(version), name_(std::move(name)), ran_(ran) {}
    int Version() const override { return version_; }
    void Apply(T&) override { ran_.push_back(name_); }

private:
    int version_;
    std::string name_;
    std::vector<std::string>& ran_;
};

class SaveManagerTest : public ::testing::Test {
protected:
    SaveTest::LogCapture log;
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<SaveTest::FakeFileIO> files = std::make_shared<SaveTest::FakeFileIO>();
    std::shared_ptr<SaveTest::FakeExceptionHandler> errors = std::make_shared<SaveTest::FakeExceptionHandler>();
    std::shared_ptr<Pebblefen::Framework::Core::ErrorEvents> errorEvents =
        std::make_shared<Pebblefen::Framework::Core::ErrorEvents>();
    std::shared_ptr<PauseFlushBudget> budget = std::make_shared<PauseFlushBudget>();
    std::shared_ptr<SaveTest::FakeLifecycle> lifecycle = std::make_shared<SaveTest::FakeLifecycle>();
    std::shared_ptr<SaveTest::FakeAnalytics> analytics = std::make_shared<SaveTest::FakeAnalytics>();
    std::shared_ptr<SaveTest::FakeCorruptStateHandler> corrupt = std::make_shared<SaveTest::FakeCorruptStateHandler>();
    std::shared_ptr<RestartRequest> restart = std::make_shared<RestartRequest>();
    bool bindCorruptStateHandler = true;

    // Builds a manager on the shared fakes, so a second call in one test acts like a later start
    // on the same files, even while the first manager is still alive. A null corrupt state handler
    // stands for one that is not bound.
    template <class T = Counter>
    std::unique_ptr<SaveManager<T>> Make(std::vector<std::shared_ptr<IDataFix<T>>> fixes = {}, int slot = 0) {
        return std::make_unique<SaveManager<T>>(
            errors, files, Di::All<IDataFix<T>>(std::move(fixes)), errorEvents, Di::Named<int, "saveSlot">{slot}, clock,
            budget, Di::Optional<Pebblefen::Framework::Core::IApplicationLifecycle>(lifecycle),
            Di::Optional<ICorruptStateHandler>(bindCorruptStateHandler ? corrupt : nullptr),
            Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(analytics),
            Di::Optional<RestartRequest>(restart));
    }
    // A stored record whose last write was `ago` before now.
    void StoreCounter(std::chrono::milliseconds ago, int value = 0) {
        auto c = std::make_unique<Counter>();
        c->Value = value;
        c->SetLastSaveTime(Now() - ago);
        files->stored = std::move(c);
    }
    // Cut to whole milliseconds, the precision of the stored time, so that comparing the two is
    // exact.
    SaveTime Now() const { return std::chrono::floor<std::chrono::milliseconds>(clock->UtcNow()); }
    // The clock takes seconds as a double, so 1ms is passed on as 0.001.
    void Advance(std::chrono::milliseconds d) { clock->Advance(std::chrono::duration<double>(d).count()); }
    std::size_t Writes() const { return files->writes.size(); }
    nlohmann::json Written(std::size_t i) const { return nlohmann::json::parse(files->writes.at(i).json); }
    // The type matters: its name, std::system_error, is what the saveexception file is expected to
    // hold.
    static std::exception_ptr DiskFull() {
        return std::make_exception_ptr(
            std::system_error(std::make_error_code(std::errc::no_space_on_device), "disk full"));
    }
};

TEST_F(SaveManagerTest, TheFileIsNamedAfterTheRecordTypeAndSlot) {
    auto m = Make({}, 21);
    EXPECT_EQ(files->loadedFrom, (std::vector<std::filesystem::path>{"/saves/SaveTest.Counter21.json"}));
    EXPECT_EQ(m->SaveSlot(), 21);
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Info, "Created SaveManager<SaveTest.Counter> (21)"));
}

TEST_F(SaveManagerTest, ANewRecordRunsEveryFixInAscendingOrderAndIsWrittenAtOnce) {
    std::vector<std::string> ran;
    // Handed over as 3, 1, 2, 1: sorting by version has to be stable, so the two fixes of version
    // 1 keep the order they were given in.
    auto m =
        Make({std::make_shared<NotingFix<Counter>>(3, "three", ran),
              std::make_shared<NotingFix<Counter>>(1, "one", ran), std::make_shared<NotingFix<Counter>>(2, "two", ran),
              std::make_shared<NotingFix<Counter>>(1, "one-later", ran)});
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "one-later", "two", "three"}));
    EXPECT_EQ(m->Data().Version(), 3);
    // The write comes from the fixes having run: other tests here make a new Counter without fixes
    // and find no write before ForceSave.
    ASSERT_EQ(Writes(), 1u);
    EXPECT_EQ(Written(0)["Version"], 3);
}

TEST_F(SaveManagerTest, OnlyFixesAboveTheStoredVersionRun) {
    std::vector<std::string> ran;
    auto stored = std::make_unique<Counter>();
    // Fix 2 equals the stored version and is skipped; only a higher one counts.
    stored->SetVersion(2);
    files->stored = std::move(stored);
    auto m =
        Make({std::make_shared<NotingFix<Counter>>(1, "one", ran), std::make_shared<NotingFix<Counter>>(2, "two", ran),
              std::make_shared<NotingFix<Counter>>(3, "three", ran)});
    EXPECT_EQ(ran, (std::vector<std::string>{"three"}));
    EXPECT_EQ(m->Data().Version(), 3);

    ran.clear();
    files->stored = std::make_unique<Counter>(m->Data());
    auto up = Make({std::make_shared<NotingFix<Counter>>(3, "three", ran)});
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Writes(), 1u);  // nothing to fix, nothing written
}

class ThrowingFix final : public IDataFix<Counter> {
public:
    int Version() const override { return 1; }
    void Apply(Counter&) override { throw std::runtime_error("fix failed"); }
};

// No record is stored, so fix 1 is due. Its exception leaves the constructor, and no manager goes
// on with a half-fixed record.
TEST_F(SaveManagerTest, AFixThatThrowsStopsTheManagerBeingMade) {
    EXPECT_THROW(Make({std::make_shared<ThrowingFix>()}), std::runtime_error);
}

TEST_F(SaveManagerTest, RequestsWithinTheThrottleBecomeOneWriteOnceItHasPassed) {
    auto m = Make();
    // Starts the throttle at 0 s. The requests follow at 3, 6 and 9 s, and 21 s more make exactly
    // 30 s, which is still too early; 30.001 s is enough. The one write carries Value 3, the
    // latest state and not the one at the first request.
    m->ForceSave();
    ASSERT_EQ(Writes(), 1u);
    int changed = 0;
    (void)m->AddOnDataChanged([&](Counter&) { ++changed; });

    for (int i = 0; i < 3; ++i) {
        Advance(3s);
        m->Data().Value = i + 1;
        m->RequestSave();
        m->Tick();
    }
    EXPECT_EQ(changed, 3);  // raised on the tick after each request
    EXPECT_EQ(Writes(), 1u);

    Advance(21s);  // exactly 30 s since the write: not yet
    m->Tick();
    EXPECT_EQ(Writes(), 1u);
    Advance(1ms);
    m->Tick();
    ASSERT_EQ(Writes(), 2u);
    EXPECT_EQ(Written(1)["Value"], 3);
    // The request is used up: a further tick neither writes nor tells the listeners, and the write
    // itself raised no change either.
    m->Tick();
    EXPECT_EQ(Writes(), 2u);
    EXPECT_EQ(changed, 3);
}

TEST_F(SaveManagerTest, TheFileCarriesTheTimeOfItsOwnWrite) {
    auto m = Make();
    // Moves away from the time of creation, so that a stamp set only after encoding would show:
    // the file would then carry an older time.
    Advance(1h);
    m->ForceSave();
    EXPECT_EQ(Written(0)["LastSaveTime"], Now().time_since_epoch().count());
    EXPECT_EQ(m->Data().LastSaveTime(), Now());
}

// RequestSave(seconds): due that many seconds from now, whatever the last write.
struct DelayCase {
    const char* name;
    std::chrono::milliseconds lastWriteAgo;
    int delaySeconds;
    std::chrono::milliseconds notYet;  // after this, nothing is written (negative: no such check)
    std::chrono::milliseconds due;     // after this, it is
};

class SaveDelayTest : public SaveManagerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SaveDelayTest, WritesWhenTheDelayHasPassed) {
    const auto& c = GetParam();
    StoreCounter(c.lastWriteAgo);
    auto m = Make();
    m->RequestSave(c.delaySeconds);
    // A negative notYet skips the early check; the delay of 0 s is then due on a tick with no time
    // passed.
    if (c.notYet >= 0ms) {
        Advance(c.notYet);
        m->Tick();
        EXPECT_EQ(Writes(), 0u);
        Advance(c.due - c.notYet);
    }
    m->Tick();
    EXPECT_EQ(Writes(), 1u);
}

// Each case would fail if the ordinary 30 s throttle decided. Written 5 s ago, the record would
// have to wait 25 s more, but is due after 1 s or at once. Written 40 s ago, it could go out on
// the next tick, but has to wait for the 45 s asked for.
INSTANTIATE_TEST_SUITE_P(Delays, SaveDelayTest,
                         ::testing::Values(DelayCase{"OneSecondSoonAfterAWrite", 5s, 1, 999ms, 1s},
                                           DelayCase{"ZeroIsTheNextTick", 5s, 0, -1ms, 0ms},
                                           DelayCase{"LongerThanTheThrottlePostpones", 40s, 45, 44s, 45s}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Another set of save files took the folder's place (the boot restored the cloud's): the
// manager that read its record before reads it again, runs the fixes on it, tells its
// listeners, and drops the change it had not written yet, which belongs to the replaced files.
TEST_F(SaveManagerTest, AfterTheFolderWasReplacedTheRecordIsReadAgainAndTheOldChangeIsNotWritten) {
    std::vector<std::string> ran;
    StoreCounter(1s, 1);
    auto m = Make({std::make_shared<NotingFix<Counter>>(1, "one", ran)});
    int changes = 0;
    m->AddOnDataChanged([&](Counter&) { ++changes; });
    const std::size_t writesBefore = Writes();
    m->Data().Value = 5;
    m->RequestSave();  // not yet written

    StoreCounter(1s, 42);  // what the restore put in place
    files->NoteFolderReplaced();
    m->Tick();
    EXPECT_EQ(m->Data().Value, 42);
    EXPECT_EQ(changes, 1) << "the listeners hear of the new record";
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "one"})) << "the fixes run on the record read again";
    // Looks at the content and not the count, since running the fix on the new record may cause a
    // write of its own.
    for (std::size_t i = writesBefore; i < Writes(); ++i) EXPECT_NE(Written(i).value("Value", -1), 5) << i;
    // Goes past the throttle, so a request that survived the reading would be written now.
    Advance(31s);
    m->Tick();
    for (std::size_t i = writesBefore; i < Writes(); ++i) EXPECT_NE(Written(i).value("Value", -1), 5) << i;
}

// A replacement noticed as a write is asked for (a pause before the next frame) reads the record
// instead of writing the old one over the new files.
TEST_F(SaveManagerTest, AWriteAskedForAfterTheFolderWasReplacedReadsTheRecordInstead) {
    StoreCounter(1s, 1);
    auto m = Make();
    const std::size_t writesBefore = Writes();
    m->Data().Value = 5;
    StoreCounter(1s, 42);
    files->NoteFolderReplaced();
    m->ForceSave();
    EXPECT_EQ(Writes(), writesBefore) << "nothing written over the new files";
    EXPECT_EQ(m->Data().Value, 42);
    m->ForceSave();
    ASSERT_EQ(Writes(), writesBefore + 1);
    EXPECT_EQ(Written(writesBefore).value("Value", -1), 42);
}

TEST_F(SaveManagerTest, ForceSaveWritesAtOnceEveryTime) {
    StoreCounter(1s);
    auto m = Make();
    // No time passes between the two and the first write has not ended, yet neither is held back
    // or merged.
    m->ForceSave();
    m->ForceSave();
    EXPECT_EQ(Writes(), 2u);
}

TEST_F(SaveManagerTest, AStoredSaveTimeInTheFutureDoesNotHoldSavesBack) {
    StoreCounter(-72h);  // written "three days from now": the clock was set back since
    auto m = Make();
    // Measured from the stored time, the throttle would hold this request for three days and 30
    // seconds.
    m->RequestSave();
    m->Tick();
    ASSERT_EQ(Writes(), 1u);
    EXPECT_EQ(m->Data().LastSaveTime(), Now());
    m->RequestSave();  // and from now on the ordinary throttle applies
    Advance(10s);
    m->Tick();
    EXPECT_EQ(Writes(), 1u);
}

TEST_F(SaveManagerTest, APauseWritesThePendingRecordAtOnceAndWaitsWithinTheSharedBudget) {
    StoreCounter(1s);
    auto m = Make();
    auto other = Make<SaveTest::Settings>();  // nothing to write, waits all the same
    m->RequestSave();
    // Both managers wait, and since the clock stands still between them each gets the full 2000
    // ms. 5 s later the budget is used up: the record is still written, but the wait is 0 ms.
    lifecycle->Pause(true);
    ASSERT_EQ(Writes(), 1u);
    EXPECT_EQ(files->waits, (std::vector<std::chrono::milliseconds>{2000ms, 2000ms}));

    lifecycle->Pause(false);  // resuming does nothing
    EXPECT_EQ(files->waits.size(), 2u);

    Advance(5s);
    m->RequestSave();
    lifecycle->Pause(true);  // within the first window: what is left of it
    EXPECT_EQ(Writes(), 2u);
    EXPECT_EQ(files->waits.back(), 0ms);
}

TEST_F(SaveManagerTest, QuittingWritesThePendingRecord) {
    StoreCounter(1s);
    auto m = Make();
    m->RequestSave();
    // One second after the last write the throttle still holds, and there is no Tick, so only the
    // quit can cause this write.
    lifecycle->Quit();
    EXPECT_EQ(Writes(), 1u);
}

TEST_F(SaveManagerTest, ADisposedManagerNeitherSavesNorListens) {
    auto m = Make();
    m->Dispose();
    // The lifecycle outlives the manager, so a handler left in these lists would call into one
    // that is no longer in use.
    EXPECT_TRUE(lifecycle->paused.empty());
    EXPECT_TRUE(lifecycle->quit.empty());
    m->ForceSave();
    EXPECT_EQ(Writes(), 0u);
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Error, "Cannot save with a Disposed SaveManager<SaveTest.Counter>"));
}

TEST_F(SaveManagerTest, AManagerGoneBeforeItsWriteEndsIgnoresTheResult) {
    auto m = Make();
    m->ForceSave();
    // Destroyed without Dispose and with its write still open: the destructor has to leave the
    // lifecycle lists, and the result must find that its receiver is gone.
    m.reset();
    EXPECT_TRUE(lifecycle->paused.empty());
    files->Finish(0, DiskFull());  // must not reach the destroyed manager
    EXPECT_TRUE(errors->logged.empty());
}

TEST_F(SaveManagerTest, AFailedWriteIsReportedAndWrittenAgainOnTheNextTick) {
    StoreCounter(1s);
    auto m = Make();
    std::vector<std::string> offered;
    errorEvents->OnSaveException = [&](const std::exception& e) { offered.push_back(e.what()); };
    m->Data().Value = 9;
    m->ForceSave();
    files->Finish(0, DiskFull());

    ASSERT_EQ(errors->logged.size(), 1u);
    EXPECT_EQ(errors->logged[0].condition, "ErrorSaving");
    EXPECT_EQ(
        files->texts,
        (std::vector<std::pair<std::filesystem::path, std::string>>{{"/saves/saveexception", "std::system_error"}}));
    m->Tick();
    ASSERT_EQ(Writes(), 2u);  // retried at once
    EXPECT_EQ(Written(1)["Value"], 9);
    EXPECT_EQ(offered.size(), 1u);
    m->Tick();
    EXPECT_EQ(offered.size(), 1u);  // offered once

    files->Finish(1, DiskFull());  // failing again: further retries follow the throttle
    m->Tick();
    EXPECT_EQ(Writes(), 2u);
    // One millisecond over the 30 s counted from the retry. This write succeeds, and the tick
    // after it has nothing left to do.
    Advance(30001ms);
    m->Tick();
    ASSERT_EQ(Writes(), 3u);
    files->Finish(2);
    m->Tick();
    EXPECT_EQ(Writes(), 3u);
}

TEST_F(SaveManagerTest, AFailedWriteCoveredByALaterOneIsNotRetried) {
    auto m = Make();
    m->ForceSave();
    m->ForceSave();
    // The first write fails while the second is still open. The second was made later from the
    // same record, so its success covers the failure; the error is logged all the same.
    files->Finish(0, DiskFull());
    files->Finish(1);
    EXPECT_EQ(errors->logged.size(), 1u);
    m->Tick();
    EXPECT_EQ(Writes(), 2u);
}

TEST_F(SaveManagerTest, ARecordThatFailsToEncodeIsReportedAndDropped) {
    auto m = Make<SaveTest::Fragile>();
    const int before = files->attempts;
    // Static, so it applies to every Fragile record and has to be reset, or later tests could fail
    // too. Once it is reset a retry would succeed, yet none may come: unlike after a disk error,
    // the manager waits for the next request.
    SaveTest::Fragile::failWrites = true;
    m->ForceSave();
    SaveTest::Fragile::failWrites = false;
    EXPECT_EQ(files->attempts, before + 1);
    ASSERT_EQ(errors->logged.size(), 1u);
    EXPECT_EQ(errors->logged[0].condition, "ErrorSaving");
    EXPECT_EQ(errors->logged[0].what, "Fragile can't be written");
    m->Tick();
    EXPECT_EQ(files->attempts, before + 1);  // written with the next request, not before
}

TEST_F(SaveManagerTest, DataChangedListenersCanLeave) {
    auto m = Make();
    std::vector<int> calls;
    const auto first = m->AddOnDataChanged([&](Counter&) { calls.push_back(1); });
    // Declared before the lambda that captures it by reference; it gets its id when the third
    // listener is added below, before the first tick.
    std::uint64_t second = 0;
    (void)m->AddOnDataChanged([&](Counter& c) {
        calls.push_back(2);
        m->RemoveOnDataChanged(second);  // leaves before its turn in this round
        c.Value = 5;
    });
    second = m->AddOnDataChanged([&](Counter&) { calls.push_back(3); });
    m->RequestSave();
    m->Tick();
    m->RemoveOnDataChanged(first);
    m->RequestSave();
    m->Tick();
    // First round: 1, then 2, which removes 3 before its turn. Second round: 1 has left and only 2
    // runs, removing an id that is already gone, which has to be harmless.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(m->Data().Value, 5);
}

// An unreadable record of the Fatal policy: the manager has no record and the container must
// stop running its services until the restart has reloaded the scenes.
TEST_F(SaveManagerTest, AnUnreadableFatalRecordGoesToTheCorruptStateHandler) {
    files->unreadable = true;
    auto m = Make();
    ASSERT_EQ(corrupt->calls.size(), 1u);
    EXPECT_EQ(corrupt->calls[0].first, "SaveTest.Counter");
    EXPECT_EQ(corrupt->calls[0].second, "/saves/SaveTest.Counter0.json");
    // The handler takes the place of the error screen; the restart is asked for in either case.
    EXPECT_TRUE(errors->fatal.empty());
    EXPECT_TRUE(restart->RestartRequested());
    EXPECT_THROW(m->Data(), std::logic_error);
}

TEST_F(SaveManagerTest, WithoutAHandlerAnUnreadableFatalRecordShowsTheErrorScreen) {
    files->unreadable = true;
    bindCorruptStateHandler = false;
    auto m = Make();
    EXPECT_EQ(errors->fatal, (std::vector<std::pair<std::string, std::string>>{
                                 {"NullReferenceException", "Player data was null! Cannot continue"}}));
    EXPECT_TRUE(restart->RestartRequested());
}

TEST_F(SaveManagerTest, AManagerWithoutItsRecordDoesNothingUntilTheRestart) {
    files->unreadable = true;
    auto m = Make();
    (void)m->AddOnDataChanged([](Counter&) { FAIL() << "no record to hand out"; });
    m->RequestSave();
    m->RequestSave(0);
    m->Tick();
    m->ForceSave();
    lifecycle->Pause(true);
    EXPECT_EQ(files->attempts, 0);
    EXPECT_EQ(files->waits.size(), 1u);  // it still waits for the other managers' writes
}

TEST_F(SaveManagerTest, AnUnreadableRecreateRecordComesBackWithDefaults) {
    files->unreadable = true;
    auto m = Make<SaveTest::Settings>();
    EXPECT_TRUE(m->Data().SoundOn);
    // The backup and both version files go as well, so nothing of the unreadable set is left
    // beside the new record.
    EXPECT_EQ(files->deleted,
              (std::vector<std::filesystem::path>{
                  "/saves/SaveTest.Settings0.json", "/saves/SaveTest.Settings0.json.backup",
                  "/saves/SaveTest.Settings0.json.version", "/saves/SaveTest.Settings0.json.backup.version"}));
    EXPECT_EQ(Writes(), 1u);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "SaveRecovered");
    EXPECT_EQ(analytics->events[0].parameters,
              (Pebblefen::Framework::Core::EventParameters{
                  {"State", "Settings"}, {"Source", "Recreated"}, {"Reason", "Unreadable"}}));
    EXPECT_TRUE(analytics->ready);  // initialised for the report
    EXPECT_TRUE(corrupt->calls.empty());
    EXPECT_FALSE(restart->RestartRequested());
}

}  // namespace
