/*
 * Turns boot failures into log lines, crash reports, analytics events and a status text. Callers
 * hold a failure as a live exception, a stored exception pointer or a plain message, and there is
 * an entry point for each form. The crash reporter may be null and is then skipped; analytics and
 * the text provider are used without a check, so they must be bound.
 */
#include "startup/boot/BootErrorReport.h"

#include <cstdint>

#include "core/ILocalizedTextProvider.h"
#include "framework/core/DesignEvent.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICrashReporter.h"
#include "platform/base/Log.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

BootErrorReport::BootErrorReport(std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                                 std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                 std::shared_ptr<Framework::Core::ICrashReporter> crashReporter)
    : textProvider_(std::move(textProvider)),
      analyticsProvider_(std::move(analyticsProvider)),
      crashReporter_(crashReporter) {}

void BootErrorReport::ContentFailure(std::string_view reason, const std::string& message, std::string_view instead) {
    // Reads, for example, "Bootstrap: ContentDownload failed, going back to the shipped catalog: "
    // followed by the message.
    Engine::Log::Error("Bootstrap: " + std::string(reason) + " failed, " + std::string(instead) + ": " + message);
    Record("Exception", message, "Bootstrap.LoadAsync");
    SendErrorLog(reason, message);
}

void BootErrorReport::SendErrorLog(std::string_view reason, const std::string& message) {
    analyticsProvider_->SendEvent(
        Framework::Core::ToString(Framework::Core::DesignEvent::ErrorLog),
        Framework::Core::EventParameters{{"Reason", std::string(reason)}, {"Message", message}});
}

void BootErrorReport::Report(const std::exception& e, std::string_view where) {
    Engine::Log::Exception(e, where);
    if (crashReporter_) crashReporter_->RecordException("Exception", e.what(), where);
}

void BootErrorReport::Record(std::string_view name, std::string_view message, std::string_view where) {
    if (crashReporter_) crashReporter_->RecordException(name, message, where);
}

// Rethrowing is the only standard way to look inside an exception_ptr. The pointer must not be
// null, which CheckError makes sure of before it calls this.
std::string BootErrorReport::MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

int BootErrorReport::HResultOf(const std::string& message) {
    std::uint32_t h = 2166136261u;
    // An FNV-1a hash; unsigned arithmetic wraps at 32 bits, so equal messages give equal codes on
    // every run. The unsigned char keeps bytes from 0x80 up from being sign-extended.
    for (unsigned char c : message) h = (h ^ c) * 16777619u;
    // An empty message keeps the start value 0x811C9DC5, whose high bit is already set, and gives
    // -2128831035.
    return static_cast<int>(h | 0x80000000u);
}

bool BootErrorReport::CheckError(const std::exception_ptr& error, IBootScreen& screen, std::string_view where) {
    if (!error) return false;
    const std::string message = MessageOf(error);
    screen.SetStatusText(textProvider_->GetFormattedLocalString("ERROR_OCCURRED_DESC", HResultOf(message)));
    if (crashReporter_) crashReporter_->RecordException("Exception", message, where);
    Engine::Log::Error("Bootstrap: " + message);
    return true;
}

}  // namespace Pebblefen::Startup
