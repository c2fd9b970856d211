#pragma once
// Runs the game binary as a child process for the kill tests: headless on fixed-step time, with
// an automation script, optionally with the kill shim preloaded (killed by SIGKILL before the
// rename numbered `index` of the watched records' files), and reads a record back as the next
// start would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/framework/FileIO.h"
#include "data/framework/SaveManagerBase.h"
#include "platform/base/Clock.h"
#include "platform/engine/Runtime.h"
#include "support/Files.h"

extern char** environ;

namespace StartupTest {

struct Outcome {
    bool killed = false;  // by SIGKILL
    int exitCode = -1;
    std::string log;
};

// The game on `data` playing `script`, its output in `log`.
inline Outcome RunGame(const std::filesystem::path& data, const std::filesystem::path& script,
                       const std::filesystem::path& log, const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> args = {PF_GAME_BINARY, "--headless", "--data-dir",    data.string(), "--fixed-dt",
                                     "0.0166",       "--script",   script.string(), "--log-level", "warning"};
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("SDL_", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0 && entry.rfind("LD_PRELOAD=", 0) != 0)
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

// The kill shim's environment: watch `records` (':'-separated parts of file names), kill before
// rename `index` (none: only count), log the renames to `countLog`.
inline std::vector<std::string> KillAt(const std::string& records, int index,
                                       const std::filesystem::path& countLog = {}) {
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + PF_KILL_SHIM, "PF_KILL_RECORDS=" + records};
    if (index >= 0) env.push_back("PF_KILL_AT=" + std::to_string(index));
    if (!countLog.empty()) env.push_back("PF_KILL_LOG=" + countLog.string());
    return env;
}

template <class T>
std::unique_ptr<T> ReadRecord(const std::filesystem::path& data) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Tesk::Core::Save::FileIO files(1, data, runtime.Scheduler());
    auto path = Tesk::Core::Save::SaveManagerBase::GetDataFilePath(data, Tesk::Core::Save::RecordTypeOf<T>(), 0);
    auto record = files.LoadOrCreateFromJson<T>(path);
    files.Drain();
    return record;
}

}  // namespace StartupTest
