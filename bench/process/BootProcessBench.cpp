// The returning player's boot as a process of its own, beside a reference process that only reads
// and parses the files that boot opens (BootReference): CPU time, wall time and peak memory of each.
//
// Before the runs, a first boot makes a data folder (content download, sign-in, consent), and one
// returning boot runs under strace to list the files it opens: the content's and the data
// folder's, opened for reading. That list is what the reference reads. Every measured run starts
// from its own copy of the prepared folder, headless, with a fixed step of 0.0166 s: game time
// (the remote settings' one-second activation timers included) advances by whole frames, so the
// waits cost the CPU of their frames and no wall-clock wait.
//
// Each round runs, back to back (so that a machine busy with other work weighs on all alike):
//   the reference            BootReference over the traced list
//   the undecoded reference  the same, reading the pictures without decoding them (headless, the
//                            boot sizes each picture from its header and decodes none it does
//                            not draw)
//   the boot                 to the first island (tests/scripts/world_again.txt), then quits
//   the boot and 600 frames  the same, then 600 idle frames on the island
// Manual time is the boot's CPU time (user + system); the counters give each run's CPU and peak
// memory. At the end a summary gives the medians side by side, the median of the rounds' ratios,
// the idle frame's CPU (the difference of the two boots over 600 frames) and every file the
// traced boot opened more than once.
// Goals, beside the undecoded reference: the boot's CPU at most 1.5×, the boot + 600 frames' peak
// memory at most 2× (2026-12-30: 1.51× and 3.78×, 50.2 MB; 4.13× while the network probe still
// loaded libcurl).
//   PEBBLEFEN_BINARY=/other/pebblefen build/bench/process/BootProcessBench   measures another build
//   BOOTBENCH_KEEP=1 ...   keeps the work folder (the data folders, the trace, the file list)
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Usage {
    double cpu = 0;   // seconds, user + system
    double wall = 0;  // seconds
    double peakMb = 0;
    int exitCode = -1;
};

// Runs `args` in `cwd` with stdout and stderr in `log`; the child's own resource use.
Usage Spawn(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& log) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string dir = cwd.string(), logPath = log.string();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) throw std::runtime_error("wait4 failed");
    Usage u;
    u.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    u.cpu = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
    u.peakMb = ru.ru_maxrss / 1024.0;
    u.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return u;
}

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        fs::path candidate = fs::path(dirs.substr(from, to - from)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = to + 1;
    }
    return {};
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Samples {
    std::vector<double> cpu, wall, peakMb;
    void Add(const Usage& u) {
        cpu.push_back(u.cpu);
        wall.push_back(u.wall);
        peakMb.push_back(u.peakMb);
    }
};

class Setup {
public:
    fs::path work, prepared, traced, fileList;
    std::string pebblefen, reference, content, scripts;
    std::map<std::string, int> opens;  // path -> times the traced boot opened it for reading
    std::size_t listed = 0;
    std::map<std::string, Samples> samples;

    Setup() {
        const char* override = std::getenv("PEBBLEFEN_BINARY");
        pebblefen = override && *override ? std::string(override) : std::string(PF_PEBBLEFEN);
        reference = PF_BOOT_REFERENCE;
        content = PF_SOURCE_DIR "/content";
        scripts = PF_SOURCE_DIR "/tests/scripts";
        work = fs::temp_directory_path() / ("pebblefen-bootbench-" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
        prepared = work / "prepared";
        traced = work / "traced";
        fileList = work / "files.txt";
        std::ofstream(work / "idle.txt") << "wait-scene Preloader 60\nwait-scene GameHub 30\nwait-frames 600\nquit\n";
    }
    // The folder stays when a run failed (for its log) or BOOTBENCH_KEEP is set (for the file list).
    ~Setup() {
        const char* keep = std::getenv("BOOTBENCH_KEEP");
        if (failed || (keep && *keep)) {
            std::printf("  kept %s\n", work.string().c_str());
            return;
        }
        fs::remove_all(work);
    }
    bool failed = false;

    std::vector<std::string> Boot(const fs::path& data, const std::string& script) const {
        return {pebblefen,     "--headless", "--content", content,    "--data-dir",
                data.string(), "--fixed-dt", "0.0166",    "--script", script};
    }
    fs::path FreshCopy(const std::string& name) const {
        fs::path copy = work / name;
        fs::remove_all(copy);
        fs::copy(prepared, copy, fs::copy_options::recursive);
        return copy;
    }

    void Prepare() {
        Usage first = Spawn(Boot(prepared, scripts + "/world.txt"), work, work / "first.log");
        if (first.exitCode != 0)
            throw std::runtime_error("the first boot failed, see " + (work / "first.log").string());
        const std::string strace = FindProgram("strace");
        if (strace.empty())
            throw std::runtime_error("strace is needed to list the files the boot opens (scripts/setup.sh has it)");
        fs::remove_all(traced);
        fs::copy(prepared, traced, fs::copy_options::recursive);
        std::vector<std::string> args = {
            strace, "-f", "-qq", "-e", "trace=openat", "-o", (work / "trace.txt").string()};
        for (const auto& a : Boot(traced, scripts + "/world_again.txt")) args.push_back(a);
        if (Spawn(args, work, work / "traced.log").exitCode != 0)
            throw std::runtime_error("the traced boot failed, see " + (work / "traced.log").string());
        ReadTrace(work / "trace.txt");
    }

private:
    // Files under the content folder or the data folder, opened for reading, that exist as files.
    void ReadTrace(const fs::path& trace) {
        const std::regex open(R"re(openat\(AT_FDCWD, "([^"]+)", ([A-Z_|]+)[^)]*\) = (\d+))re");
        const std::string contentRoot = fs::weakly_canonical(content).string() + "/";
        const std::string dataRoot = fs::weakly_canonical(traced).string() + "/";
        std::ifstream in(trace);
        std::vector<std::string> order;
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, open)) continue;
            const std::string flags = m[2];
            if (flags.find("O_RDONLY") == std::string::npos || flags.find("O_DIRECTORY") != std::string::npos) continue;
            std::string path = fs::weakly_canonical(fs::path(m[1].str())).string();
            if (path.rfind(contentRoot, 0) != 0 && path.rfind(dataRoot, 0) != 0) continue;
            if (!fs::is_regular_file(path)) continue;
            if (opens[path]++ == 0) order.push_back(path);
        }
        std::ofstream list(fileList);
        for (const auto& p : order) list << p << "\n";
        listed = order.size();
        if (listed == 0) throw std::runtime_error("the trace lists no content or data file: " + trace.string());
    }
};

// One round: the reference, the boot and the boot with 600 frames, back to back, so that a
// machine busy with other work weighs on all three alike.
struct Round {
    Usage reference, undecoded, boot, idle;
};

void Report(benchmark::State& state, Setup& setup, const Round& r) {
    for (const auto* u : {&r.reference, &r.undecoded, &r.boot, &r.idle}) {
        if (u->exitCode == 0) continue;
        setup.failed = true;
        state.SkipWithError(
            ("a run exited with " + std::to_string(u->exitCode) + ", see the logs in " + setup.work.string()).c_str());
        return;
    }
    state.SetIterationTime(r.boot.cpu);
    state.counters["boot_cpu_ms"] = r.boot.cpu * 1000;
    state.counters["ref_cpu_ms"] = r.reference.cpu * 1000;
    state.counters["cpu_ratio"] = r.boot.cpu / r.reference.cpu;
    state.counters["boot_wall_ms"] = r.boot.wall * 1000;
    state.counters["boot_peak_MB"] = r.boot.peakMb;
    state.counters["ref_peak_MB"] = r.reference.peakMb;
    state.counters["idle600_cpu_ms"] = r.idle.cpu * 1000;
    state.counters["idle600_peak_MB"] = r.idle.peakMb;
    setup.samples["Reference"].Add(r.reference);
    setup.samples["ReturningBoot"].Add(r.boot);
    setup.samples["ReturningBootThen600"].Add(r.idle);
    setup.samples["Ratio"].cpu.push_back(r.boot.cpu / r.reference.cpu);
    setup.samples["Ratio"].peakMb.push_back(r.idle.peakMb / r.reference.peakMb);
    state.counters["undecoded_ref_cpu_ms"] = r.undecoded.cpu * 1000;
    state.counters["undecoded_ref_peak_MB"] = r.undecoded.peakMb;
    setup.samples["Undecoded"].Add(r.undecoded);
    setup.samples["UndecodedRatio"].cpu.push_back(r.boot.cpu / r.undecoded.cpu);
    setup.samples["UndecodedRatio"].peakMb.push_back(r.idle.peakMb / r.undecoded.peakMb);
}

void PrintSummary(const Setup& setup) {
    auto median = [&](const std::string& name, std::vector<double> Samples::*field) {
        auto it = setup.samples.find(name);
        return it == setup.samples.end() ? 0.0 : Median(it->second.*field);
    };
    if (setup.samples.empty()) return;
    const double bootCpu = median("ReturningBoot", &Samples::cpu);
    const double refCpu = median("Reference", &Samples::cpu);
    const double idleCpu = median("ReturningBootThen600", &Samples::cpu);
    std::printf("\nThe returning boot beside the reference (medians of %zu rounds; the reference reads %zu files)\n",
                setup.samples.at("Reference").cpu.size(), setup.listed);
    std::printf("  CPU          boot %7.1f ms    reference %7.1f ms    ratio %5.2f (median of the rounds' ratios)\n",
                bootCpu * 1000, refCpu * 1000, median("Ratio", &Samples::cpu));
    std::printf("  wall         boot %7.1f ms    reference %7.1f ms\n", median("ReturningBoot", &Samples::wall) * 1000,
                median("Reference", &Samples::wall) * 1000);
    std::printf("  peak memory  boot %7.1f MB    reference %7.1f MB\n", median("ReturningBoot", &Samples::peakMb),
                median("Reference", &Samples::peakMb));
    std::printf("  boot + 600 frames: peak %.1f MB (ratio %.2f), CPU %.1f ms; an idle frame %.3f ms CPU\n",
                median("ReturningBootThen600", &Samples::peakMb), median("Ratio", &Samples::peakMb), idleCpu * 1000,
                (idleCpu - bootCpu) * 1000 / 600);
    std::printf(
        "  beside the reference that reads the pictures undecoded (CPU %.1f ms, peak %.1f MB): boot CPU "
        "ratio %.2f, boot + 600 frames' memory ratio %.2f\n",
        median("Undecoded", &Samples::cpu) * 1000, median("Undecoded", &Samples::peakMb),
        median("UndecodedRatio", &Samples::cpu), median("UndecodedRatio", &Samples::peakMb));
    int repeated = 0;
    for (const auto& [path, n] : setup.opens)
        if (n > 1) {
            if (repeated++ == 0) std::printf("  files the traced boot opened more than once:\n");
            std::printf("    %dx %s\n", n, path.c_str());
        }
    if (repeated == 0) std::printf("  the traced boot opened every file once\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Setup setup;
    try {
        setup.Prepare();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "BootProcessBench: %s\n", e.what());
        return 1;
    }
    benchmark::RegisterBenchmark(
        "ReturningBootBesideReference",
        [&setup](benchmark::State& state) {
            for (auto _ : state) {
                Round r;
                r.reference =
                    Spawn({setup.reference, setup.fileList.string()}, setup.work, setup.work / "reference.log");
                r.undecoded = Spawn({setup.reference, "--undecoded", setup.fileList.string()}, setup.work,
                                    setup.work / "undecoded.log");
                r.boot = Spawn(setup.Boot(setup.FreshCopy("run"), setup.scripts + "/world_again.txt"), setup.work,
                               setup.work / "boot.log");
                r.idle = Spawn(setup.Boot(setup.FreshCopy("run"), (setup.work / "idle.txt").string()), setup.work,
                               setup.work / "idle.log");
                Report(state, setup, r);
            }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary(setup);
    benchmark::Shutdown();
    return 0;
}
