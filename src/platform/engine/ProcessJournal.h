#pragma once
// A journal of the app's own processes, so that a later process can tell how the earlier ones
// ended: the operating system keeps no such record for us. It lives in the app's files folder
// ("processes/", 0700), one small file per process (0600), named by a random id:
//
//   pebblefen-process 1
//   start 1768464000000 4242          started at that time (Unix milliseconds) as process 4242
//   end 1768464360000 0               ended normally, with exit code 0
//   signal 1768464123456 11           or: stopped by the fatal signal 11 (SIGSEGV)
//
// A file without an end line belongs to a process that ended another way: killed (SIGKILL, out
// of memory), or the machine stopped. The process holds a lock on its file while it runs; the
// operating system lets go of it when the process goes, however it goes, so a file whose lock
// can be taken belongs to a process that has ended. A file is written under a temporary name,
// locked and flushed before it takes its name, so no reader ever sees a running process's file
// unlocked. The end line is flushed before the process goes on.
//
// The signal line is written by a handler of the fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT), which then lets the signal end the process as it would have (the handler that was
// there before runs, or the signal's default). It is the one process-wide piece of the journal:
// the handler writes into the file of the journal opened last in the process, with the system's
// real time (a handler can reach no clock of the game). The termination requests (SIGTERM,
// SIGINT) are left to whoever handles them; a process they end has no end line.
//
// Files are read back as outside input: only names of the journal's form, regular files of at
// most MaxFileBytes, each line checked; a file that does not read is left out. Each start tidies
// the folder: the KeptProcesses newest ended processes stay, older and unreadable files go.
// Nothing here stops the game: a journal that can't be written logs one warning and keeps
// nothing more. Main thread only (besides the signal handler).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class IClock;

// An earlier process of the app that has ended, as its file tells it.
struct EndedProcess {
    enum class Ending { Exited, Signal, Unrecorded };

    int processId = 0;
    std::int64_t startedMs = 0;  // Unix milliseconds
    Ending ending = Ending::Unrecorded;
    // When the end was written; the start for an unrecorded end (all a later process can know).
    std::int64_t endedMs = 0;
    int code = 0;  // the exit code (Exited) or the signal's number (Signal)

    bool operator==(const EndedProcess&) const = default;
};

class ProcessJournal {
public:
    static constexpr const char* FolderName = "processes";
    static constexpr std::size_t KeptProcesses = 16;
    static constexpr std::size_t MaxFileBytes = 4096;
    static constexpr const char* Header = "pebblefen-process 1";

    // Starts this process's file in `folder`, made owner-only when missing, then tidies the
    // folder. `clock` gives the start and end times and must outlive the journal.
    ProcessJournal(std::filesystem::path folder, const IClock& clock);
    // Writes the normal end with the exit code set, unless an end was written already.
    ~ProcessJournal();
    ProcessJournal(const ProcessJournal&) = delete;
    ProcessJournal& operator=(const ProcessJournal&) = delete;

    // The exit code the process ends with (0 unless set).
    void SetExitCode(int code) { exitCode_ = code; }
    // Writes the normal end now and lets go of the file; later calls do nothing.
    void RecordExit();

    // Whether this process's file was written.
    bool Usable() const { return fd_ >= 0 || ended_; }
    // The app's processes that have ended, newest end first: neither this one nor any other
    // still running. Empty for a journal no process has written yet; none when the folder
    // can't be read.
    std::optional<std::vector<EndedProcess>> EndedProcesses() const;
    // The same, read from a journal's folder without starting a file in it; empty when the
    // folder is missing.
    static std::optional<std::vector<EndedProcess>> EndedIn(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }

    // The process a file's text tells of, or none when it does not read as a journal file.
    static std::optional<EndedProcess> Parse(std::string_view text);

private:
    void Start();
    void Tidy();

    std::filesystem::path folder_;
    const IClock& clock_;
    int fd_ = -1;
    int exitCode_ = 0;
    bool ended_ = false;
};

}  // namespace Engine
