#pragma once
// Reports, once per process, each exit of an earlier process of the app that the operating
// system recorded and that was not reported before, as the game event "Account" with "Type"
// "AppExit". The newest exit time handled is kept in the preference "AppExitLastTimestamp", so
// each record is reported at most once across runs:
//   - nothing stored yet (the first run on a device, or an unreadable value): at most one record
//     is sent; the others count as "Skipped" on it;
//   - a stored time T: reading stops at the first record not newer than T; at most three are
//     sent, the rest counted as skipped.
// Records of the app's other processes are ignored. Anything that fails while reading or sending
// ends the report with one warning; what was not sent yet is dropped.
#include <memory>
#include <string>
#include <vector>

#include "core/IAppExitHistory.h"
#include "framework/core/IAnalyticsProvider.h"
#include "platform/di/Deps.h"

namespace Engine {
class IClock;
class Preferences;
}  // namespace Engine

namespace Pebblefen::Core {

class AppExitDiagnostics {
public:
    static constexpr const char* kLastTimestampKey = "AppExitLastTimestamp";
    static constexpr int kFirstApiLevel = 30;
    static constexpr int kMaxRecords = 10;
    static constexpr std::size_t kMaxDescriptionLength = 100;

    using Deps = Di::Deps<IAppExitHistory, Engine::Preferences, Engine::IClock>;

    AppExitDiagnostics(std::shared_ptr<IAppExitHistory> history, std::shared_ptr<Engine::Preferences> preferences,
                       std::shared_ptr<Engine::IClock> clock);

    // The boot chain calls it right after its cold-boot report; later calls do nothing.
    void Report(Framework::Core::IAnalyticsProvider& analytics);

    // The reports of the records not handled yet, and the stored time moved on.
    std::vector<Framework::Core::EventParameters> ReadExits();

    static std::string ReasonName(int reason);
    static std::string ImportanceName(int importance);

private:
    Framework::Core::EventParameters ExitReport(const AppExitRecord& record, std::int64_t nowMs,
                                                bool lowMemoryKillsReported) const;

    std::shared_ptr<IAppExitHistory> history_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Engine::IClock> clock_;
    bool reported_ = false;
};

}  // namespace Pebblefen::Core
