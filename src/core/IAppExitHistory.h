#pragma once
// The operating system's record of how the app's earlier processes ended (killed for memory,
// crashed, not responding, updated ...), as the app-exit report reads it. Where the system keeps
// none, the platform layer keeps its own (JournalExitHistory).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pebblefen::Core {

struct AppExitRecord {
    std::string ProcessName;
    std::int64_t TimestampMs = 0;  // when the process ended, Unix milliseconds (UTC)
    int Reason = 0;                // the system's exit-reason code
    int Status = 0;
    int Importance = 0;  // the process's importance level when it ended
    std::optional<std::string> Description;
    std::int64_t PssKb = 0;
    std::int64_t RssKb = 0;
};

class IAppExitHistory {
public:
    virtual ~IAppExitHistory() = default;

    // The operating system's API level; the record exists from level 30 on.
    virtual int ApiLevel() = 0;
    virtual std::string PackageName() = 0;
    // Newest first; process id 0 asks for every process of the package. None when the system
    // gives nothing.
    virtual std::optional<std::vector<AppExitRecord>> HistoricalProcessExitReasons(const std::string& packageName,
                                                                                   int processId, int maxCount) = 0;
    // Whether the system says that it reports low-memory kills.
    virtual bool IsLowMemoryKillReportSupported() = 0;
};

}  // namespace Pebblefen::Core
