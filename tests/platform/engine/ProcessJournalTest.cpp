// The journal of the app's own processes: what a file tells, what a run leaves for the next
// one (a normal end, a kill, a fatal signal), the processes still running left out, and the
// folder kept small. Processes that die are real child processes.
#include "platform/engine/ProcessJournal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/RandomId.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::EndedProcess;
using Engine::ProcessJournal;
using Ending = Engine::EndedProcess::Ending;

// Checks what one run of a process leaves for the next to read. Parse is tested on text alone; the
// other tests open journals on a shared temporary folder, where destroying a journal writes its
// run's end, and a later journal lists the ended runs. Processes that have to die are forked
// children, and the parent waits for them before reading, because a run still going is left out of
// the list. Times come from a manual clock, except that a fatal signal is dated by the system.
constexpr std::int64_t kStartMs = 1'800'000'000'000;

// Takes milliseconds since the Unix epoch, the unit the journal's files use, so a test's times can
// be compared with the parsed ones directly.
Engine::ManualClock ClockAt(std::int64_t unixMs) {
    return Engine::ManualClock(Engine::UtcTime(std::chrono::milliseconds(unixMs)));
}

// ---- What a file tells ------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<EndedProcess> process;  // none: the file does not read
};

// The process id and the start are fixed to match the text of the cases; only the ending, its time
// and its code differ.
EndedProcess Process(Ending ending, std::int64_t endedMs, int code) {
    return EndedProcess{4242, kStartMs, ending, endedMs, code};
}

class JournalFileTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JournalFileTest, AFileTellsHowItsProcessEndedOrDoesNotRead) {
    // Both sides are optionals, so one comparison covers the files that read, field by field, and
    // those that must give none.
    EXPECT_EQ(ProcessJournal::Parse(GetParam().text), GetParam().process);
}

// A cut-off end line counts as no end, so the run is Unrecorded and dated by its start, but a
// cut-off start line makes the whole file unreadable. Numbers are checked for range as well as
// form: 99999999999999999999 does not fit 64 bits, an exit code of 300 is above 255, and 0 is no
// signal. Extra spaces, an unknown line or a second end also refuse the file.
INSTANTIATE_TEST_SUITE_P(
    Files, JournalFileTest,
    ::testing::Values(
        ParseCase{"EndedNormally", "pebblefen-process 1\nstart 1800000000000 4242\nend 1800000060000 0\n",
                  Process(Ending::Exited, kStartMs + 60'000, 0)},
        ParseCase{"EndedWithAnExitCode", "pebblefen-process 1\nstart 1800000000000 4242\nend 1800000060000 3\n",
                  Process(Ending::Exited, kStartMs + 60'000, 3)},
        ParseCase{"StoppedByAFatalSignal", "pebblefen-process 1\nstart 1800000000000 4242\nsignal 1800000001000 11\n",
                  Process(Ending::Signal, kStartMs + 1'000, 11)},
        ParseCase{"KilledWithoutAWord", "pebblefen-process 1\nstart 1800000000000 4242\n",
                  Process(Ending::Unrecorded, kStartMs, 0)},
        ParseCase{"AnEndCutOffWhileWritten", "pebblefen-process 1\nstart 1800000000000 4242\nend 18000",
                  Process(Ending::Unrecorded, kStartMs, 0)},
        ParseCase{"Empty", "", std::nullopt},
        ParseCase{"AnotherHeader", "pebblefen-process 2\nstart 1800000000000 4242\n", std::nullopt},
        ParseCase{"NoStart", "pebblefen-process 1\nend 1800000060000 0\n", std::nullopt},
        ParseCase{"AStartCutOff", "pebblefen-process 1\nstart 1800000000000 42", std::nullopt},
        ParseCase{"ANegativeTime", "pebblefen-process 1\nstart -5 4242\n", std::nullopt},
        ParseCase{"ATimeOutOfReach", "pebblefen-process 1\nstart 99999999999999999999 4242\n", std::nullopt},
        ParseCase{"ProcessIdZero", "pebblefen-process 1\nstart 1800000000000 0\n", std::nullopt},
        ParseCase{"AnExitCodeNoProcessHas", "pebblefen-process 1\nstart 1800000000000 4242\nend 1800000060000 300\n",
                  std::nullopt},
        ParseCase{"ASignalThatIsNone", "pebblefen-process 1\nstart 1800000000000 4242\nsignal 1800000060000 0\n",
                  std::nullopt},
        ParseCase{"WordsForNumbers", "pebblefen-process 1\nstart soon 4242\n", std::nullopt},
        ParseCase{"ExtraSpaces", "pebblefen-process 1\nstart  1800000000000 4242\n", std::nullopt},
        ParseCase{"AnUnknownLine", "pebblefen-process 1\nstart 1800000000000 4242\nrestart 1 2\n", std::nullopt},
        ParseCase{"TwoEnds",
                  "pebblefen-process 1\nstart 1800000000000 4242\nend 1800000060000 0\nend 1800000070000 0\n",
                  std::nullopt}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- What runs leave ----------------------------------------------------------------------------

class ProcessJournalTest : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"journal"};
    // Not created here: making the folder is the journal's own task, and some tests put something
    // else at this path first.
    fs::path folder = tmp / ProcessJournal::FolderName;
    Engine::ManualClock clock = ClockAt(kStartMs);

    std::vector<EndedProcess> Ended() {
        // The reader is itself a journal and leaves an ended run of its own when this returns. A
        // second call in the same test would therefore find one run more.
        const ProcessJournal reader(folder, clock);
        auto ended = reader.EndedProcesses();
        // An empty optional means an unusable folder, not an empty list, so it fails the test; the
        // fallback below only lets the caller go on.
        EXPECT_TRUE(ended.has_value());
        return ended.value_or(std::vector<EndedProcess>{});
    }
    // A child process that starts a journal, runs `body` and ends as the body makes it end (or
    // with exit code 0); its process id. `status` gets how it ended, as waitpid tells it.
    pid_t InChild(const std::function<void()>& body, int* status = nullptr) {
        // The child works on copies of the fixture's members, so nothing it does to the clock
        // reaches the parent; only the files are shared.
        const pid_t child = ::fork();
        if (child == 0) {
            {
                // The inner block matters: _exit runs no destructors, so the journal has to be
                // closed before it for a normal end to be written. A body that kills the process
                // never gets that far.
                ProcessJournal journal(folder, clock);
                body();
            }
            ::_exit(0);
        }
        // The wait has to finish before anyone reads the folder, or the child could still count as
        // running.
        int ended = 0;
        ::waitpid(child, &ended, 0);
        if (status) *status = ended;
        return child;
    }
    // Names without the folder, in no particular order.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename());
        return out;
    }
};

TEST_F(ProcessJournalTest, TheFirstRunFindsNoEarlierProcess) {
    const ProcessJournal journal(folder, clock);
    ASSERT_TRUE(journal.Usable());
    // A usable folder with no earlier run gives an empty list, not an empty optional, and the
    // journal does not list itself.
    EXPECT_EQ(journal.EndedProcesses(), std::vector<EndedProcess>{});
    // The journal made the folder with full rights for its owner and none for others, 0700.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(ProcessJournalTest, ARunThatEndsNormallyLeavesItsExitCodeAndTimes) {
    {
        ProcessJournal journal(folder, clock);
        // The start was taken from the clock when the journal was built and the end is taken when
        // it closes, so moving the clock in between gives a run of 90 seconds.
        clock.SetUtc(Engine::UtcTime(std::chrono::milliseconds(kStartMs + 90'000)));
        // Only remembered here; it reaches the file with the end line when the journal is
        // destroyed.
        journal.SetExitCode(3);
    }
    // Listed before Ended is called, because Ended opens a journal that adds a file to the folder.
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::status(folder / files[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Ended(), (std::vector<EndedProcess>{{::getpid(), kStartMs, Ending::Exited, kStartMs + 90'000, 3}}));
}

TEST_F(ProcessJournalTest, ARunningProcessIsNotAmongTheEndedOnes) {
    // Stays open to the end of the test, so it stands for a run still going.
    const ProcessJournal running(folder, clock);
    {
        ProcessJournal earlier(folder, clock);  // another run, ended: the one found
    }
    const ProcessJournal reader(folder, clock);
    const auto ended = reader.EndedProcesses();
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->size(), 1u) << "neither the reader itself nor the run still going";
}

TEST_F(ProcessJournalTest, AKilledRunLeavesNoEndAndIsDatedByItsStart) {
    // SIGKILL can't be caught, so neither a handler nor a destructor gets to write. The start line
    // is all that remains, and its time serves as the end time too.
    const pid_t child = InChild([] { ::raise(SIGKILL); });
    EXPECT_EQ(Ended(), (std::vector<EndedProcess>{{child, kStartMs, Ending::Unrecorded, kStartMs, 0}}));
}

// Under the address sanitizer the sanitizer keeps the faults' signals to itself (it reports them
// and aborts): what the journal writes of them is seen in the other builds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerOwnsFaults = true;
#else
constexpr bool kSanitizerOwnsFaults = false;
#endif
// Only the two fault signals are affected, so the SIGABRT cases run in sanitizer builds as well.
// In other builds this is false for each signal.
bool OwnedBySanitizer(int signal) { return kSanitizerOwnsFaults && (signal == SIGSEGV || signal == SIGBUS); }

// A fatal signal, raised or from a real fault, is written by the handler with the system's time.
struct SignalCase {
    const char* name;
    int signal;
    // A plain function pointer is enough because the lambdas in the cases capture nothing.
    void (*die)();
};

class FatalSignalTest : public ProcessJournalTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(FatalSignalTest, ARunStoppedByAFatalSignalLeavesTheSignal) {
    if (OwnedBySanitizer(GetParam().signal)) GTEST_SKIP() << "the address sanitizer handles this signal itself";
    int status = 0;
    const pid_t child = InChild(GetParam().die, &status);
    // The signal still ends the process: by its default, or by the handler that was there before
    // (a sanitizer's ends it with an exit code of its own).
    if (WIFSIGNALED(status))
        EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    else
        EXPECT_NE(WEXITSTATUS(status), 0);
    const auto ended = Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].processId, child);
    EXPECT_EQ(ended[0].ending, Ending::Signal);
    EXPECT_EQ(ended[0].code, GetParam().signal);
    // The handler's time comes from the system and not from the manual clock, so no exact value
    // can be expected.
    EXPECT_GT(ended[0].endedMs, 0);
}

// The same record is expected however the signal arises: from abort(), raised by the process, sent
// to its own id, or caused by a real bad memory access.
INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalTest,
                         ::testing::Values(SignalCase{"Abort", SIGABRT, [] { std::abort(); }},
                                           SignalCase{"Raised", SIGSEGV, [] { ::raise(SIGSEGV); }},
                                           SignalCase{"Sent", SIGBUS, [] { ::kill(::getpid(), SIGBUS); }},
                                           SignalCase{"AFault", SIGSEGV,
                                                      [] {
                                                          // volatile keeps the optimiser from dropping a store
                                                          // whose result nobody reads.
                                                          volatile int* nowhere = nullptr;
                                                          *nowhere = 1;
                                                      }}),
                         [](const auto& c) { return std::string(c.param.name); });

// What the process that started the game may have set, as a child inherits it: the fatal signals
// blocked, or ignored. A blocked one is still caught and written; an ignored one that was sent
// ends nothing (the run ends normally later), while a fault or abort() ends the run all the same.
struct InheritedCase {
    const char* name;
    // Run in the child before its journal exists, as settings inherited from a parent process
    // would already be there.
    void (*inherit)();
    void (*die)();
    int signal;  // 0: the run goes on and ends normally
};

// A blocked signal that is raised or sent merely stays pending, and a real fault under a block
// ends the process without calling its handler. The blocked cases therefore expect a record only
// possible if the signals can reach the handler while the journal is open.
void BlockFatalSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGSEGV, SIGBUS, SIGABRT}) sigaddset(&set, s);
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
}
void IgnoreFatalSignals() {
    // Ignoring works for signals that are raised or sent: the call returns and the run continues.
    // It can't hold back a real fault or abort().
    for (int s : {SIGSEGV, SIGBUS, SIGABRT}) ::signal(s, SIG_IGN);
}

class InheritedSignalTest : public ProcessJournalTest, public ::testing::WithParamInterface<InheritedCase> {};

TEST_P(InheritedSignalTest, TheJournalTellsWhatReallyEndedTheRun) {
    const auto& c = GetParam();
    if (OwnedBySanitizer(c.signal)) GTEST_SKIP() << "the address sanitizer handles the faults' signals itself";
    int status = 0;
    // Forks here instead of using InChild, because the inherited settings have to be in place
    // before the journal is built.
    const pid_t child = ::fork();
    if (child == 0) {
        c.inherit();
        {
            ProcessJournal journal(folder, clock);
            // Returns only in the cases with signal 0; the journal then closes normally and the
            // child leaves with code 0.
            c.die();
        }
        ::_exit(0);
    }
    ::waitpid(child, &status, 0);
    const auto ended = Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].processId, child);
    if (c.signal == 0) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ended[0].ending, Ending::Exited);
    } else {
        // A handler that was there before the journal's may end the process with an exit code of
        // its own, so a non-zero code is accepted in place of the signal.
        EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == c.signal : WEXITSTATUS(status) != 0);
        EXPECT_EQ(ended[0].ending, Ending::Signal);
        EXPECT_EQ(ended[0].code, c.signal);
    }
}

// The same act can have different outcomes: raise(SIGSEGV) ends the run when the signal was
// blocked, but does nothing when it was ignored, so that case expects 0. A null write while
// ignored still expects SIGSEGV.
INSTANTIATE_TEST_SUITE_P(
    Inherited, InheritedSignalTest,
    ::testing::Values(InheritedCase{"BlockedAndRaised", BlockFatalSignals, [] { ::raise(SIGSEGV); }, SIGSEGV},
                      InheritedCase{"BlockedAndSent", BlockFatalSignals, [] { ::kill(::getpid(), SIGBUS); }, SIGBUS},
                      InheritedCase{"BlockedAndAFault", BlockFatalSignals,
                                    [] {
                                        volatile int* nowhere = nullptr;
                                        *nowhere = 1;
                                    },
                                    SIGSEGV},
                      InheritedCase{"BlockedAndAbort", BlockFatalSignals, [] { std::abort(); }, SIGABRT},
                      InheritedCase{"IgnoredAndRaised", IgnoreFatalSignals, [] { ::raise(SIGSEGV); }, 0},
                      InheritedCase{"IgnoredAndSent", IgnoreFatalSignals, [] { ::kill(::getpid(), SIGBUS); }, 0},
                      InheritedCase{"IgnoredAndAFault", IgnoreFatalSignals,
                                    [] {
                                        volatile int* nowhere = nullptr;
                                        *nowhere = 1;
                                    },
                                    SIGSEGV},
                      InheritedCase{"IgnoredAndAbort", IgnoreFatalSignals, [] { std::abort(); }, SIGABRT}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ProcessJournalTest, SeveralRunsAreGivenNewestEndFirst) {
    for (int run = 0; run < 3; ++run) {
        // Run 2, for example, starts at +2000 ms and ends at +2500 ms, because its journal closes
        // at the end of the loop body, after the second SetUtc. The ends are thus 500, 1500 and
        // 2500, and the list has to give them in reverse.
        clock.SetUtc(Engine::UtcTime(std::chrono::milliseconds(kStartMs + run * 1'000)));
        ProcessJournal journal(folder, clock);
        clock.SetUtc(Engine::UtcTime(std::chrono::milliseconds(kStartMs + run * 1'000 + 500)));
    }
    const auto ended = Ended();
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[0].endedMs, kStartMs + 2'500);
    EXPECT_EQ(ended[1].endedMs, kStartMs + 1'500);
    EXPECT_EQ(ended[2].endedMs, kStartMs + 500);
}

// Files laid into the folder by hand, as a damaged disk, a copy or somebody else could leave them.
std::string AFile(std::int64_t startMs) {
    // A complete record that reads well: process 77, ended normally 10 ms after its start. Where
    // such a file must not be listed, the reason has to lie outside this text.
    return "pebblefen-process 1\nstart " + std::to_string(startMs) + " 77\nend " + std::to_string(startMs + 10) +
           " 0\n";
}

TEST_F(ProcessJournalTest, EachStartKeepsTheNewestEndedRunsAndRemovesWhatDoesNotRead) {
    fs::create_directories(folder);
    // Starts run from 0 to 19000 ms in steps of 1000. The names are random, so the age of a run
    // can't be told from the order of the names.
    for (int i = 0; i < 20; ++i) TestSupport::WriteText(folder / (Engine::NewRandomHexId() + ".run"), AFile(i * 1000));
    const std::string damaged = Engine::NewRandomHexId() + ".run";
    const std::string leftover = Engine::NewRandomHexId() + ".run.tmp";
    TestSupport::WriteText(folder / damaged, "\x01garbage");
    // A temporary file left by an unfinished write; it goes at the next start, as the damaged one
    // does.
    TestSupport::WriteText(folder / leftover, "pebblefen-process 1\n");
    TestSupport::WriteText(folder / "notes.txt", "not the journal's");

    const ProcessJournal journal(folder, clock);
    const auto ended = journal.EndedProcesses();
    ASSERT_TRUE(ended.has_value());
    ASSERT_EQ(ended->size(), ProcessJournal::KeptProcesses);
    // The list is newest first, so its last entry is the oldest run kept. With the runs at 0,
    // 1000, 2000 and 3000 gone, the one at 4000 is left there.
    EXPECT_EQ(ended->back().startedMs, 4'000) << "the four oldest went";
    EXPECT_FALSE(fs::exists(folder / damaged));
    EXPECT_FALSE(fs::exists(folder / leftover));
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "a file of another name is not the journal's to remove";
}

TEST_F(ProcessJournalTest, WhatIsNotAJournalFileIsNeitherReadNorFollowed) {
    fs::create_directories(folder);
    const fs::path outside = tmp / "outside.run";
    // The target is a valid record, so following the link would put a run into the list and fail
    // the test.
    TestSupport::WriteText(outside, AFile(5'000));
    const std::string linked = Engine::NewRandomHexId() + ".run";
    fs::create_symlink(outside, folder / linked);
    // Starts with a valid record, but the padding alone is as long as the limit, so the whole file
    // is over it.
    TestSupport::WriteText(folder / (Engine::NewRandomHexId() + ".run"),
                           AFile(6'000) + std::string(ProcessJournal::MaxFileBytes, '#'));
    TestSupport::WriteText(folder / "ABCDEF0123456789ABCDEF0123456789.run", AFile(7'000));  // not our name form
    // A folder whose name has the right form: the name alone does not make an entry a journal
    // file.
    fs::create_directory(folder / (Engine::NewRandomHexId() + ".run"));

    EXPECT_EQ(Ended(), std::vector<EndedProcess>{});
    EXPECT_TRUE(fs::is_symlink(folder / linked)) << "a link is left as it is";
    EXPECT_EQ(TestSupport::ReadText(outside), AFile(5'000)) << "and what it points to untouched";
}

TEST_F(ProcessJournalTest, AFolderThatCannotBeMadeLeavesTheRunUnrecordedWithOneWarning) {
    TestSupport::LogCapture log;
    // A plain file at this path keeps the folder from being created, whatever rights the test runs
    // with.
    TestSupport::WriteText(folder, "a file where the folder goes");
    const ProcessJournal journal(folder, clock);
    EXPECT_FALSE(journal.Usable());
    // An empty optional says that nothing can be known about earlier runs, unlike the empty list
    // of a first run.
    EXPECT_FALSE(journal.EndedProcesses().has_value());
    // Counted after EndedProcesses was asked, so the question adds no second warning to the one
    // from the start.
    ASSERT_EQ(log.Entries().size(), 1u);
    // rfind from position 0 tests for a prefix only; the reason after the colon is left unchecked.
    EXPECT_EQ(log.Entries()[0].message.rfind("[ProcessJournal] This run is not recorded: ", 0), 0u);
}

}  // namespace
