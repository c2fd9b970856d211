#include "platform/engine/ProcessJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "platform/base/Clock.h"
#include "platform/base/FileDescriptor.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"
#include "platform/engine/AppFiles.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FileSuffix = ".run";
constexpr std::string_view TempSuffix = ".run.tmp";
// Far enough for any clock (the year 33658), small enough to stay exact in every reader.
constexpr std::int64_t LatestMs = 1'000'000'000'000'000;
constexpr int HighestProcessId = 1 << 22;  // the kernel's own limit

// ---- The fatal-signal handler --------------------------------------------------------------

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The file the handler writes into and the process it belongs to (a forked child that has not
// yet started a program of its own must not write into its parent's file).
std::atomic<int> crashFd{-1};
std::atomic<pid_t> crashPid{0};
struct sigaction previousActions[NSIG];

// Writes the decimal digits of `value` (not negative) at `out`; returns the end.
char* PutNumber(char* out, std::int64_t value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 24);
    while (n > 0) *out++ = digits[--n];
    return out;
}

// Only async-signal-safe calls: clock_gettime, write, fsync, sigaction, raise, getpid.
void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    const int fd = crashFd.exchange(-1);
    if (fd >= 0 && crashPid.load() == ::getpid()) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::int64_t ms = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
        char line[64];
        char* out = line;
        for (const char* word = "signal "; *word;) *out++ = *word++;
        out = PutNumber(out, ms < 0 ? 0 : ms);
        *out++ = ' ';
        out = PutNumber(out, signal);
        *out++ = '\n';
        if (::write(fd, line, static_cast<std::size_t>(out - line)) > 0) ::fsync(fd);
    }
    // The handler that was there before, or the default, deals with the signal: a fault happens
    // again as the instruction runs again; a signal that was sent is sent once more.
    ::sigaction(signal, &previousActions[signal], nullptr);
    if (!info || info->si_code <= 0) ::raise(signal);
    errno = savedErrno;
}

bool Ignored(int signal) { return previousActions[signal].sa_handler == SIG_IGN; }

// The first word on a fatal signal. A signal that was sent while the process that started us
// had it ignored ends nothing: it stays ignored, and nothing is written. A fault ends the process
// whatever was set (the system puts the default back), and so does abort().
void OnSignal(int signal, siginfo_t* info, void* context) {
    const bool sent = !info || info->si_code <= 0;
    if (sent && signal != SIGABRT && Ignored(signal)) return;
    if (Ignored(signal)) {
        previousActions[signal].sa_handler = SIG_DFL;
        previousActions[signal].sa_flags = 0;
    }
    OnFatalSignal(signal, info, context);
}

// Each journal's start puts the handler in place; what was there before is kept, unless it is the
// handler itself (a second journal, or a forked child of a process that had one).
void InstallHandlers() {
    for (int signal : FatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = &OnSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        if ((before.sa_flags & SA_SIGINFO) == 0 || before.sa_sigaction != &OnSignal) previousActions[signal] = before;
        ::sigaction(signal, &action, nullptr);
    }
}

// A process may start us with these signals blocked (the mask is inherited): a fault would
// then end the game without its handler, and a sent signal would wait forever. The thread that
// keeps the journal takes them once its file is ready, and so do the threads it starts.
void UnblockFatalSignals() {
    sigset_t fatal;
    sigemptyset(&fatal);
    for (int signal : FatalSignals) sigaddset(&fatal, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &fatal, nullptr);
}

// ---- Reading ---------------------------------------------------------------------------------

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "<32 hex digits><suffix>"
bool IsJournalName(std::string_view name, std::string_view suffix) {
    return name.size() == 32 + suffix.size() && EndsWith(name, suffix) &&
           IsRandomHexId(std::string(name.substr(0, 32)));
}

template <class T>
bool ReadNumber(std::string_view text, T low, T high, T& out) {
    if (text.empty() || text.size() > 20) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// "<word> <number> <number>"
bool ReadLine(std::string_view line, std::string_view word, std::int64_t& first, int& second, int secondLow,
              int secondHigh) {
    if (line.substr(0, word.size()) != word || line.size() <= word.size() || line[word.size()] != ' ') return false;
    line.remove_prefix(word.size() + 1);
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    return ReadNumber<std::int64_t>(line.substr(0, space), 0, LatestMs, first) &&
           ReadNumber<int>(line.substr(space + 1), secondLow, secondHigh, second);
}

// The file's text when it is a regular file within the limit; none otherwise.
std::optional<std::string> ReadLimited(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(ProcessJournal::MaxFileBytes))
        return std::nullopt;
    std::string text(ProcessJournal::MaxFileBytes + 1, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > ProcessJournal::MaxFileBytes) return std::nullopt;  // grew while being read
    text.resize(done);
    return text;
}

// A journal file of the folder whose process has ended, with what it tells (none for a file that
// does not read, and for a temporary file left behind).
struct Found {
    std::string name;
    std::optional<EndedProcess> process;
};

// Visits each such file with its lock (`lock`) held; false when the folder can't be read (a
// folder not made yet has no files).
template <class Visit>
bool EachEndedFile(const fs::path& folder, int lock, Visit visit) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return errno == ENOENT;
    DIR* listing = ::fdopendir(::dup(dir.Get()));
    if (!listing) return false;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    for (const auto& name : names) {
        const bool journal = IsJournalName(name, FileSuffix);
        if (!journal && !IsJournalName(name, TempSuffix)) continue;
        // Never through a link; a file whose lock can't be taken belongs to a running process.
        FileDescriptor file(::openat(dir.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.Get() < 0 || ::flock(file.Get(), lock | LOCK_NB) != 0) continue;
        Found found{name, std::nullopt};
        if (journal)
            if (auto text = ReadLimited(file.Get())) found.process = ProcessJournal::Parse(*text);
        visit(dir.Get(), found);
    }
    return true;
}

bool NewerEnd(const EndedProcess& a, const EndedProcess& b) {
    if (a.endedMs != b.endedMs) return a.endedMs > b.endedMs;
    return a.startedMs > b.startedMs;
}

std::int64_t UnixMs(const IClock& clock) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
    return std::clamp<std::int64_t>(ms, 0, LatestMs);
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<EndedProcess> ProcessJournal::Parse(std::string_view text) {
    // Complete lines only: a last line without its line break was cut off while it was written.
    std::vector<std::string_view> lines;
    for (std::size_t at = 0;;) {
        const auto next = text.find('\n', at);
        if (next == std::string_view::npos) break;
        lines.push_back(text.substr(at, next - at));
        at = next + 1;
    }
    if (lines.size() < 2 || lines.size() > 3 || lines[0] != Header) return std::nullopt;
    EndedProcess process;
    if (!ReadLine(lines[1], "start", process.startedMs, process.processId, 1, HighestProcessId)) return std::nullopt;
    process.endedMs = process.startedMs;
    if (lines.size() == 2) return process;
    if (ReadLine(lines[2], "end", process.endedMs, process.code, 0, 255))
        process.ending = EndedProcess::Ending::Exited;
    else if (ReadLine(lines[2], "signal", process.endedMs, process.code, 1, NSIG - 1))
        process.ending = EndedProcess::Ending::Signal;
    else
        return std::nullopt;
    return process;
}

ProcessJournal::ProcessJournal(fs::path folder, const IClock& clock) : folder_(std::move(folder)), clock_(clock) {
    try {
        MakeOwnerOnlyFolder(folder_);
        Start();
        Tidy();
    } catch (const std::exception& e) {
        Log::Warning(std::string("[ProcessJournal] This run is not recorded: ") + e.what());
    }
}

ProcessJournal::~ProcessJournal() { RecordExit(); }

void ProcessJournal::Start() {
    const std::string line =
        std::string(Header) + "\nstart " + std::to_string(UnixMs(clock_)) + " " + std::to_string(::getpid()) + "\n";
    // Another process tidying the folder may take a temporary file in the moment between its
    // making and its lock; the name is then gone and a new one is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string id = NewRandomHexId();
        const fs::path temp = folder_ / (id + std::string(TempSuffix));
        const fs::path file = folder_ / (id + std::string(FileSuffix));
        FileDescriptor fd(CreateOwnerOnlyFile(temp));
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (!WriteAll(fd.Get(), line) || ::fsync(fd.Get()) != 0)
            throw std::system_error(errno, std::generic_category(), "Can't write '" + temp.string() + "'");
        if (::rename(temp.c_str(), file.c_str()) != 0) continue;
        FileDescriptor dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.Get() >= 0) ::fsync(dir.Get());
        fd_ = fd.Release();
        InstallHandlers();
        crashPid.store(::getpid());
        crashFd.store(fd_);
        UnblockFatalSignals();
        return;
    }
    throw std::runtime_error("Can't start a file in '" + folder_.string() + "'");
}

void ProcessJournal::Tidy() {
    std::vector<Found> ended;
    EachEndedFile(folder_, LOCK_EX, [&](int dir, const Found& found) {
        if (found.process) {
            ended.push_back(found);
            return;
        }
        ::unlinkat(dir, found.name.c_str(), 0);  // unreadable, or a temporary file left behind
    });
    if (ended.size() <= KeptProcesses) return;
    std::sort(ended.begin(), ended.end(),
              [](const Found& a, const Found& b) { return NewerEnd(*a.process, *b.process); });
    for (std::size_t i = KeptProcesses; i < ended.size(); ++i) ::unlink((folder_ / ended[i].name).c_str());
}

void ProcessJournal::RecordExit() {
    if (fd_ < 0) return;
    int expected = fd_;
    crashFd.compare_exchange_strong(expected, -1);
    FileDescriptor fd(fd_);
    fd_ = -1;
    ended_ = true;
    const std::string line = "end " + std::to_string(UnixMs(clock_)) + " " + std::to_string(exitCode_ & 0xff) + "\n";
    if (!WriteAll(fd.Get(), line) || ::fsync(fd.Get()) != 0)
        Log::Warning("[ProcessJournal] Could not record the end of this run in '" + folder_.string() +
                     "': " + std::strerror(errno));
}

std::optional<std::vector<EndedProcess>> ProcessJournal::EndedProcesses() const { return EndedIn(folder_); }

std::optional<std::vector<EndedProcess>> ProcessJournal::EndedIn(const fs::path& folder) {
    std::vector<EndedProcess> ended;
    const bool read = EachEndedFile(folder, LOCK_SH, [&](int, const Found& found) {
        if (found.process) ended.push_back(*found.process);
    });
    if (!read) return std::nullopt;
    std::sort(ended.begin(), ended.end(), NewerEnd);
    return ended;
}

}  // namespace Engine
