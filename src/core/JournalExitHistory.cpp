/*
 * Turns the process journal's ended processes into the exit records that the app-exit report
 * reads. A query fetches the journal's list, filters it by package name and process id, and
 * converts each match through ToRecord, which picks reason, status and description from the kind
 * of ending. The journal is the only state held, and it is read anew on each query.
 */
#include "core/JournalExitHistory.h"

#include <signal.h>

#include <stdexcept>
#include <utility>

#include "core/AppExitDiagnostics.h"
#include "platform/engine/ProcessJournal.h"

namespace Pebblefen::Core {

namespace {

// The system's codes the journal's endings map to.
constexpr int kReasonUnknown = 0;
constexpr int kReasonExitSelf = 1;
constexpr int kReasonCrashNative = 5;
constexpr int kImportanceForeground = 100;

// Signals outside the switch keep their number, so 15 becomes "signal 15".
std::string SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        default: return "signal " + std::to_string(signal);
    }
}

}  // namespace

JournalExitHistory::JournalExitHistory(std::shared_ptr<Engine::ProcessJournal> journal) : journal_(std::move(journal)) {
    if (!journal_) throw std::invalid_argument("JournalExitHistory needs the process journal");
}

int JournalExitHistory::ApiLevel() { return AppExitDiagnostics::kFirstApiLevel; }

AppExitRecord JournalExitHistory::ToRecord(const Engine::EndedProcess& process) {
    AppExitRecord record;
    record.ProcessName = kAppName;
    record.TimestampMs = process.endedMs;
    record.Importance = kImportanceForeground;
    switch (process.ending) {
        case Engine::EndedProcess::Ending::Exited:
            record.Reason = kReasonExitSelf;
            record.Status = process.code;
            break;
        case Engine::EndedProcess::Ending::Signal:
            record.Reason = kReasonCrashNative;
            record.Status = process.code;
            record.Description = SignalName(process.code);
            break;
        // Status stays at the record's default of 0, since there is no exit code or signal to
        // give.
        case Engine::EndedProcess::Ending::Unrecorded:
            record.Reason = kReasonUnknown;
            record.Description = "no end recorded";
            break;
    }
    return record;
}

std::optional<std::vector<AppExitRecord>> JournalExitHistory::HistoricalProcessExitReasons(
    const std::string& packageName, int processId, int maxCount) {
    auto ended = journal_->EndedProcesses();
    // A journal that gives nothing yields no value, which callers can tell from an empty list,
    // meaning that nothing matched.
    if (!ended) return std::nullopt;
    std::vector<AppExitRecord> records;
    if (packageName != kAppName) return records;
    for (const auto& process : *ended) {
        // Checked before each append, so a maxCount of zero or less gives an empty list; the
        // records kept are the first matches in the journal's order.
        if (static_cast<int>(records.size()) >= maxCount) break;
        if (processId != 0 && process.processId != processId) continue;
        records.push_back(ToRecord(process));
    }
    return records;
}

}  // namespace Pebblefen::Core
