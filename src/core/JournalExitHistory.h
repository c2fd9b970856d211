#pragma once
// The app-exit record of this platform: the journal our platform layer keeps of the game's own
// processes (Engine::ProcessJournal), told in the terms the app-exit report reads. The journal
// knows three endings, mapped to the nearest of the system's exit reasons:
//
//   ended normally with exit code N       "ExitSelf", status N
//   stopped by fatal signal S (SIGSEGV..) "CrashNative", status S, the signal's name
//   no end written (SIGKILL, out of       "Unknown", status 0, "no end recorded", dated by the
//   memory, the machine stopped)          process's start (the last the journal knows of it)
//
// Every process is the app's one process and ran in front of the player ("Foreground"); the
// journal keeps no memory figures (0) and cannot tell a low-memory kill from another kill, so
// it never says that it reports them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IAppExitHistory.h"
#include "platform/di/Deps.h"
#include "platform/engine/ProcessJournal.h"

namespace Pebblefen::Core {

class JournalExitHistory final : public IAppExitHistory {
public:
    // The app's processes are known by it.
    static constexpr const char* kAppName = "pebblefen";

    using Deps = Di::Deps<Engine::ProcessJournal>;
    explicit JournalExitHistory(std::shared_ptr<Engine::ProcessJournal> journal);

    // The level from which the report reads exit records: the journal keeps all it reads.
    int ApiLevel() override;
    std::string PackageName() override { return kAppName; }
    std::optional<std::vector<AppExitRecord>> HistoricalProcessExitReasons(const std::string& packageName,
                                                                           int processId, int maxCount) override;
    bool IsLowMemoryKillReportSupported() override { return false; }

    static AppExitRecord ToRecord(const Engine::EndedProcess& process);

private:
    std::shared_ptr<Engine::ProcessJournal> journal_;
};

}  // namespace Pebblefen::Core
