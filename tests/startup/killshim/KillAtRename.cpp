// Preloaded into a child game process by the kill test. Every rename whose target names one of
// the records in PF_KILL_RECORDS (a ':'-separated list of parts of file names) is counted from 0
// and appended to the file PF_KILL_LOG ("<index> <target>"); the one numbered PF_KILL_AT kills
// the process with SIGKILL before it happens. Without PF_KILL_AT it only counts.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<int> counted{0};

bool Watched(const char* target) {
    const char* records = std::getenv("PF_KILL_RECORDS");
    if (!records || !target) return false;
    std::string list(records);
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string part = list.substr(start, end - start);
        if (!part.empty() && std::strstr(target, part.c_str())) return true;
        start = end + 1;
    }
    return false;
}

void Note(int index, const char* target) {
    const char* log = std::getenv("PF_KILL_LOG");
    if (!log) return;
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string line = std::to_string(index) + " " + target + "\n";
    (void)!::write(fd, line.data(), line.size());
    ::close(fd);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    if (Watched(to)) {
        const int index = counted.fetch_add(1);
        Note(index, to);
        if (const char* at = std::getenv("PF_KILL_AT"); at && std::atoi(at) == index) ::kill(::getpid(), SIGKILL);
    }
    return real(from, to);
}
