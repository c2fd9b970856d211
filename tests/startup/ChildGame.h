#pragma once
// The game binary as a child process for the kill tests: started headless on fixed-step time
// with a script, its clock moving by the frames (--clock) from a fixed moment on a fresh folder
// and from where the folder's last run ended otherwise, so that timers and prices read the same
// however loaded the machine is; optionally with the rename-killing library preloaded (killshim/) so that it is
// killed by SIGKILL before the n-th rename of a record's file; the sweep of a session killed
// before each of its renames in turn, each followed by a restart; and the records it left, read
// as a restart reads them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ProcessJournal.h"
#include "support/Files.h"
#include "support/SavedRecords.h"
#include "support/TempFolder.h"

extern char** environ;

namespace KillTest {

namespace fs = std::filesystem;

struct Outcome {
    bool killed = false;  // by SIGKILL
    int exitCode = -1;
    std::string log;
};

// The player's first run: consent, the island, the board made from its start layout.
inline constexpr const char* kFirstRun = R"(wait-scene Preloader 60
command tutorials-off
wait-object Canvas/PrivacyPanel/btnOk 10
click Canvas/PrivacyPanel/AgeToggle/Box
click Canvas/PrivacyPanel/PolicyToggle/Box
click Canvas/PrivacyPanel/btnOk
wait-scene GameHub 30
advance 2
quit
)";

// The start again after a kill: the world, the board opened, then a clean quit.
inline constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-3_1 5
advance 1
quit
)";

// The records whose renames the kill shim counts, unless a test names others.
inline constexpr const char* kBoardAndPlayer = "MergeGridState:PlayerState";

// The moment a fresh folder's first run starts at (Unix seconds).
inline constexpr long long kFirstRunClock = 1800000000;

// The renames a whole session made: the folder it ran in, the shim's log, one line a rename, and
// the moment its run ended (Unix seconds, rounded up): no run killed in the session got later.
struct Renames {
    fs::path folder;
    std::string log;
    int count = 0;
    long long endedClock = 0;
};

class ChildGame {
public:
    explicit ChildGame(const char* folder) : tmp(folder) {}

    TestSupport::TempFolder tmp;

    fs::path Script(const std::string& name, const char* text) {
        const fs::path file = tmp / (name + ".txt");
        std::ofstream(file) << text;
        return file;
    }

    // The game, headless on fixed-step time, with the given extra environment; its clock starts
    // at `clock` (Unix seconds) when given, else as the header says.
    Outcome RunGame(const fs::path& data, const fs::path& script, const std::vector<std::string>& extraEnv = {},
                    std::optional<long long> clock = std::nullopt) {
        const fs::path log = tmp / "child.log";
        if (!clock && !LastRunsEnd(data)) clock = kFirstRunClock;
        std::vector<std::string> args = {
            PF_GAME_BINARY, "--headless", "--data-dir", data.string(),
            "--fixed-dt",   "0.0166",     "--script",   script.string(),
            "--log-level",  "warning",    "--clock",    clock ? std::to_string(*clock) : std::string("continue")};
        std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                        "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("SDL_", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0 &&
                entry.rfind("LD_PRELOAD=", 0) != 0)
                env.push_back(entry);
        }
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> out;
            for (auto& s : strings) out.push_back(s.data());
            out.push_back(nullptr);
            return out;
        };
        auto argv = pointers(args);
        auto envp = pointers(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Outcome outcome;
        if (spawned != 0) {
            ADD_FAILURE() << "could not start " << argv[0] << ": " << std::strerror(spawned);
            return outcome;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
        outcome.log = TestSupport::ReadText(log);
        return outcome;
    }

    // The session run whole once on a copy of `first`, counting the renames of `records` it
    // makes; a run that does not end cleanly fails the test (and counts nothing).
    Renames CountRenames(const fs::path& first, const fs::path& session, const std::string& records = kBoardAndPlayer) {
        Renames out{tmp / "counted", {}, 0};
        fs::copy(first, out.folder, fs::copy_options::recursive);
        const fs::path countLog = tmp / "renames.log";
        const Outcome whole = RunGame(out.folder, session, KillAt(-1, countLog, records));
        if (whole.exitCode != 0) {
            ADD_FAILURE() << "the whole session ended with " << whole.exitCode << "\n" << whole.log;
            return out;
        }
        out.log = TestSupport::ReadText(countLog);
        out.count = static_cast<int>(std::count(out.log.begin(), out.log.end(), '\n'));
        const auto ended = LastRunsEnd(out.folder);
        if (!ended) ADD_FAILURE() << "the whole session left no end in its journal";
        out.endedClock = ended ? (*ended + 999) / 1000 : 0;
        return out;
    }

    // When the folder's newest run ended (Unix milliseconds), as its journal tells; none on a
    // folder no run has ended in.
    static std::optional<long long> LastRunsEnd(const fs::path& data) {
        const auto ended = Engine::ProcessJournal::EndedIn(data / Engine::ProcessJournal::FolderName);
        if (!ended || ended->empty()) return std::nullopt;
        return ended->front().endedMs;
    }

    // The session killed before rename 0, `stride`, 2 `stride`, ... each run on a fresh copy of
    // `first`, until a run gets through (how many renames a session makes depends on when the
    // save worker's results reach the frame loop, so `counted`, the session run whole, only
    // bounds it); after each run the restart script on what it left (which must end cleanly),
    // started at the moment the whole session ended, so no time the killed run saw goes back.
    // `check(data)` looks at the folder after the restart, `again` its run. Fails when fewer than
    // `minimumKills` kills landed. `from` starts the walk at that rename instead of 0, so that a
    // long walk can be split into interleaved parts (from 0, 1, ... with that stride) run side by side.
    // A sampled run (Sample()) kills at every n-th of those positions and wants n times fewer kills.
    void KillBeforeEveryRename(const fs::path& first, const fs::path& session, const fs::path& restart,
                               const Renames& counted, int stride, const std::string& records, int minimumKills,
                               const std::function<void(const fs::path& data, const Outcome& again)>& check,
                               int from = 0) {
        int kills = 0;
        const int limit = 2 * counted.count + 20;
        const int sample = Sample();
        if (sample > 1) {
            // Every sample-th kill position of the walk, with the minimum's share of them.
            stride *= sample;
            minimumKills = std::max(1, minimumKills / sample);
            std::cout << "[ sample   ] one kill position in " << sample << "\n";
        }
        for (int at = from;; at += stride) {
            ASSERT_LT(at, limit) << "the session still writes after " << at << " renames; the whole one made "
                                 << counted.count << ":\n"
                                 << counted.log;
            SCOPED_TRACE("killed before rename " + std::to_string(at));
            const fs::path data = tmp / ("kill-" + std::to_string(at));
            fs::copy(first, data, fs::copy_options::recursive);
            const Outcome killed = RunGame(data, session, KillAt(at, {}, records));
            if (!killed.killed) {
                ASSERT_EQ(killed.exitCode, 0) << killed.log;
            }
            kills += killed.killed;
            const Outcome again = RunGame(data, restart, {}, counted.endedClock);
            EXPECT_EQ(again.exitCode, 0) << again.log;
            check(data, again);
            fs::remove_all(data);
            if (!killed.killed) break;  // the session got through before this rename
        }
        std::cout << "[ kills    ] " << kills << " landed; the whole session made " << counted.count << " renames\n";
        EXPECT_GE(kills, minimumKills) << "the session writes " << counted.count << " times:\n" << counted.log;
    }

    // How many of a walk's kill positions stand for one (PF_KILL_SAMPLE, default 1: every one).
    // The sanitizer pass of scripts/test.sh samples: each kill there starts two instrumented games,
    // some fifteen times slower than optimised ones, and the optimised pass kills at every rename.
    static int Sample() {
        const char* value = std::getenv("PF_KILL_SAMPLE");
        const int n = value ? std::atoi(value) : 1;
        return n > 1 ? n : 1;
    }

    // The kill shim's environment: kill at the index-th write of the named records (-1: count
    // them into countLog and let the run finish).
    static std::vector<std::string> KillAt(int index, const fs::path& countLog = {},
                                           const std::string& records = kBoardAndPlayer) {
        std::vector<std::string> env = {std::string("LD_PRELOAD=") + PF_KILL_SHIM, "PF_KILL_RECORDS=" + records};
        if (index >= 0) env.push_back("PF_KILL_AT=" + std::to_string(index));
        if (!countLog.empty()) env.push_back("PF_KILL_LOG=" + countLog.string());
        return env;
    }

    // Keeps the bonus button event out of the folder's runs (its trigger a task nobody does): its
    // view opens by itself on a new instance and its strip button moves the others along, which
    // the walks of other events' buttons do not expect.
    static void KeepBonusButtonOut(const fs::path& data) {
        fs::create_directories(data / "backend");
        std::ofstream(data / "backend" / "remote-config.json")
            << R"({"values": {"BonusButtonEventTrigger": "Cafe-Zone09-01Nowhere-001NeverDone"}})";
    }

    // Puts a prepared record in place in the data folder, as its save manager writes it.
    template <class T>
    static void Write(const fs::path& data, const T& record) {
        TestSupport::WriteRecord(data, record);
    }

    template <class T>
    static std::unique_ptr<T> Read(const fs::path& data) {
        return TestSupport::ReadRecord<T>(data);
    }
};

}  // namespace KillTest
