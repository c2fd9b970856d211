#pragma once
// The game binary as a child process for the kill tests: started headless on fixed-step time
// with a script, optionally with the rename-killing library preloaded (killshim/) so that it is
// killed by SIGKILL before the n-th rename of a record's file; and the records it left, read as
// a restart reads them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/FileIO.h"
#include "framework/data/SaveManagerBase.h"
#include "platform/base/Clock.h"
#include "platform/engine/Runtime.h"
#include "support/Files.h"
#include "support/TempFolder.h"

extern char** environ;

namespace KillTest {

namespace fs = std::filesystem;

struct Outcome {
    bool killed = false;  // by SIGKILL
    int exitCode = -1;
    std::string log;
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

    // The game, headless on fixed-step time, with the given extra environment.
    Outcome RunGame(const fs::path& data, const fs::path& script, const std::vector<std::string>& extraEnv = {}) {
        const fs::path log = tmp / "child.log";
        std::vector<std::string> args = {PF_GAME_BINARY, "--headless", "--data-dir",    data.string(), "--fixed-dt",
                                         "0.0166",       "--script",   script.string(), "--log-level", "warning"};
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

    // The kill shim's environment: kill at the index-th write of the named records (-1: count
    // them into countLog and let the run finish).
    static std::vector<std::string> KillAt(int index, const fs::path& countLog = {},
                                           const std::string& records = "MergeGridState:PlayerState") {
        std::vector<std::string> env = {std::string("LD_PRELOAD=") + PF_KILL_SHIM, "PF_KILL_RECORDS=" + records};
        if (index >= 0) env.push_back("PF_KILL_AT=" + std::to_string(index));
        if (!countLog.empty()) env.push_back("PF_KILL_LOG=" + countLog.string());
        return env;
    }

    template <class T>
    static std::unique_ptr<T> Read(const fs::path& data) {
        Engine::ManualClock clock;
        Engine::Runtime runtime{clock};
        Pebblefen::Framework::Data::FileIO files(1, data, runtime.Scheduler());
        auto path = Pebblefen::Framework::Data::SaveManagerBase::GetDataFilePath(
            data, Pebblefen::Framework::Data::RecordTypeOf<T>(), 0);
        auto record = files.LoadOrCreateFromJson<T>(path);
        files.Drain();
        return record;
    }
};

}  // namespace KillTest
