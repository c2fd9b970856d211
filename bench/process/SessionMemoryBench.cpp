// What a session holds in memory, in a window and headless, side by side: a returning player's
// boot to the island, the board opened and closed, then 300 frames on the island. Each run is a
// process of its own, sampled every 50 ms (/proc/<pid>/status and smaps): the peak resident
// size, the size it settles at (the median of the last second's samples) and what the settled
// memory is made of (the program's own heap and anonymous memory, the software GL's libraries,
// the other libraries, fonts and the rest).
//
// The window run needs a display: run it under xvfb-run, with Mesa's software GL on the game's
// thread only as the frame benchmarks do:
//   LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/process/SessionMemoryBench
// Rounds interleave the two runs (default 3; SESSIONBENCH_ROUNDS=N); the summary gives medians.
// Goal: the window session settles at 120 MB at most (2026-12-30: 252 MB, 291 MB before the
// island's still gave back its atlases; headless 42 MB, 45 MB while libcurl was loaded).
//   PEBBLEFEN_BINARY=/other/pebblefen PEBBLEFEN_CONTENT=/other/content ...   measures another build
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Resident memory in MB by what holds it.
using Breakdown = std::map<std::string, double>;

const char* KindOf(const std::string& path) {
    if (path.empty() || path == "[heap]" || path.rfind("[anon", 0) == 0) return "heap and anonymous";
    if (path.find("/dri/") != std::string::npos || path.find("libLLVM") != std::string::npos ||
        path.find("libgallium") != std::string::npos || path.find("libGL") != std::string::npos ||
        path.find("libglapi") != std::string::npos || path.find("libEGL") != std::string::npos)
        return "software GL libraries";
    if (path.find(".ttf") != std::string::npos || path.find(".otf") != std::string::npos) return "fonts";
    if (path.find(".so") != std::string::npos || path.find("/pebblefen") != std::string::npos) return "other libraries";
    if (path.rfind("[stack", 0) == 0) return "stacks";
    return "other";
}

// Rss of every mapping of `pid`, summed by kind; empty when the process is gone.
Breakdown ReadSmaps(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    Breakdown out;
    std::string line, path;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const bool header = std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
                            line.find(':') > line.find(' ');
        if (header) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            path.clear();
            std::getline(fields >> std::ws, path);
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) out[KindOf(path)] += std::stod(line.substr(4)) / 1024.0;
    }
    return out;
}

double Total(const Breakdown& b) {
    double t = 0;
    for (const auto& [kind, mb] : b) t += mb;
    return t;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
    double peakMb = 0, settledMb = 0;
    Breakdown settled;  // the last sample's
    int exitCode = -1;
};

// Runs `args` with its output in `log`, sampling it until it ends.
Run Sampled(const std::vector<std::string>& args, const fs::path& log, bool headless) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string logPath = log.string();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    struct Sample {
        std::chrono::steady_clock::time_point at;
        Breakdown memory;
    };
    std::vector<Sample> samples;
    int status = 0;
    rusage ru{};
    for (;;) {
        if (wait4(pid, &status, WNOHANG, &ru) == pid) break;
        Breakdown b = ReadSmaps(pid);
        if (!b.empty()) samples.push_back({std::chrono::steady_clock::now(), std::move(b)});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Run r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peakMb = ru.ru_maxrss / 1024.0;
    if (samples.empty()) return r;
    // The last second before the end (the quit itself frees memory: the samples before it).
    const auto end = samples.back().at;
    std::vector<double> last;
    for (const auto& s : samples)
        if (end - s.at <= std::chrono::seconds(1)) last.push_back(Total(s.memory));
    r.settledMb = Median(last);
    r.settled = samples[samples.size() > 3 ? samples.size() - 3 : 0].memory;
    return r;
}

struct Session {
    fs::path work, prepared;
    std::string pebblefen, content;

    Session() {
        const char* override = std::getenv("PEBBLEFEN_BINARY");
        pebblefen = override && *override ? std::string(override) : std::string(PF_PEBBLEFEN);
        const char* otherContent = std::getenv("PEBBLEFEN_CONTENT");
        content = otherContent && *otherContent ? std::string(otherContent) : std::string(PF_SOURCE_DIR "/content");
        work = fs::temp_directory_path() / ("pebblefen-sessionbench-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
        prepared = work / "prepared";
        // Tutorials off: the first one holds the island's buttons back.
        std::ofstream(work / "session.txt") << "wait-scene Preloader 60\n"
                                               "command tutorials-off\n"
                                               "wait-scene GameHub 30\n"
                                               "advance 1\n"
                                               "click Canvas/MainCanvas/BottomBar/BoardButton\n"
                                               "wait-object MergeArea/MergeGrid/Tiles/-3_1 5\n"
                                               "advance 2\n"
                                               "click Canvas/MainCanvas/BottomBar/BoardButton\n"
                                               "wait-object Canvas/MainCanvas/BottomBar/Tasks 2\n"
                                               "wait-frames 300\n"
                                               "quit\n";
    }
    ~Session() { fs::remove_all(work); }

    std::vector<std::string> Args(const fs::path& data, const std::string& script, bool headless) const {
        std::vector<std::string> a{pebblefen, "--content", content, "--data-dir", data.string(), "--script", script};
        if (headless) a.insert(a.begin() + 1, {"--headless", "--fixed-dt", "0.0166"});
        return a;
    }
    Run Measure(bool headless, int round) const {
        const fs::path data = work / ("run-" + std::to_string(round) + (headless ? "-headless" : "-window"));
        fs::remove_all(data);
        fs::copy(prepared, data, fs::copy_options::recursive);
        Run r = Sampled(Args(data, (work / "session.txt").string(), headless), data.string() + ".log", headless);
        fs::remove_all(data);
        return r;
    }
};

void BM_SessionMemory(benchmark::State& state) {
    Session s;
    const Run first =
        Sampled(s.Args(s.prepared, PF_SOURCE_DIR "/tests/scripts/world.txt", true), s.work / "first.log", true);
    if (first.exitCode != 0) {
        state.SkipWithError("the first run (download, sign-in, consent) failed");
        return;
    }
    int rounds = 3;
    if (const char* n = std::getenv("SESSIONBENCH_ROUNDS"); n && std::atoi(n) > 0) rounds = std::atoi(n);
    std::map<bool, std::vector<Run>> runs;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round)
            for (bool headless : {true, false}) {
                Run r = s.Measure(headless, round);
                if (r.exitCode != 0) {
                    state.SkipWithError(headless ? "a headless run failed"
                                                 : "a window run failed (no display? run under xvfb-run)");
                    return;
                }
                runs[headless].push_back(std::move(r));
            }
    }
    std::printf("\nA session (boot, the board opened and closed, 300 frames), medians of %d rounds\n", rounds);
    for (bool headless : {true, false}) {
        std::vector<double> peak, settled;
        for (const auto& r : runs[headless]) {
            peak.push_back(r.peakMb);
            settled.push_back(r.settledMb);
        }
        const char* name = headless ? "headless" : "window";
        std::printf("  %-9s peak %6.1f MB   settled %6.1f MB   of which (last run):", name, Median(peak),
                    Median(settled));
        for (const auto& [kind, mb] : runs[headless].back().settled) std::printf("  %s %.1f", kind.c_str(), mb);
        std::printf("\n");
        state.counters[std::string(name) + "_peak_mb"] = Median(peak);
        state.counters[std::string(name) + "_settled_mb"] = Median(settled);
    }
}
BENCHMARK(BM_SessionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
