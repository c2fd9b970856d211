#pragma once
// How the boot chain reports what went wrong: the log, a non-fatal crash report, for content
// failures the design event "ErrorLog" {Reason, Message} and the failure's code in the status
// line, so support can tell failures apart.
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"

namespace Pebblefen::Startup {

class IBootScreen;

class BootErrorReport {
public:
    using Deps =
        Di::Deps<Core::ILocalizedTextProvider, Framework::Core::IAnalyticsProvider, Framework::Core::ICrashReporter>;
    BootErrorReport(std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter);

    // Logs the exception at the exception level and sends it as a crash report.
    void Report(const std::exception& e, std::string_view where = "Bootstrap");
    // A crash report of a failure that is not an exception (a timed-out wait, a lost user).
    void Record(std::string_view name, std::string_view message, std::string_view where = "Bootstrap");
    // A content failure the boot gets over ("ContentUpdate", "ContentDownload"): logged as an
    // error with what the boot does instead, crash-reported, and sent as "ErrorLog".
    void ContentFailure(std::string_view reason, const std::string& message, std::string_view instead);
    // The design event "ErrorLog" {Reason, Message}.
    void SendErrorLog(std::string_view reason, const std::string& message);
    // True, after reporting it and showing "ERROR_OCCURRED_DESC" with its code in the status
    // line, when `error` holds a failure; false for none.
    bool CheckError(const std::exception_ptr& error, IBootScreen& screen,
                    std::string_view where = "Bootstrap.LoadAsync");

    static std::string MessageOf(const std::exception_ptr& error);
    // A stable 32-bit code of a failure's message (negative: the high bit is set).
    static int HResultOf(const std::string& message);

private:
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::ICrashReporter> crashReporter_;
};

}  // namespace Pebblefen::Startup
