/*
 * Sends the launch events in a fixed order: first open, account, earlier exits, then skipped
 * stored bodies. Two guards keep events from repeating: a marker file that outlasts the process,
 * and skipsReported_, which lives as long as this object. The account event has no such guard and
 * goes out on each run of the chain.
 */
#include "startup/boot/LaunchReportStep.h"

#include <filesystem>
#include <fstream>

#include "accounts/IAuthenticationProvider.h"
#include "core/AppExitDiagnostics.h"
#include "core/PebblefenEvents.h"
#include "framework/core/DesignEvent.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/IFileIO.h"
#include "startup/boot/BootRun.h"

namespace Pebblefen::Startup {

LaunchReportStep::LaunchReportStep(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                   std::shared_ptr<Accounts::IAuthenticationProvider> authenticationProvider,
                                   std::shared_ptr<Framework::Data::IFileIO> fileIO,
                                   std::shared_ptr<Core::AppExitDiagnostics> appExitDiagnostics,
                                   std::shared_ptr<Backend::SkippedBodies> skippedBodies)
    : analyticsProvider_(std::move(analyticsProvider)),
      authenticationProvider_(std::move(authenticationProvider)),
      fileIO_(std::move(fileIO)),
      appExitDiagnostics_(std::move(appExitDiagnostics)),
      skippedBodies_(std::move(skippedBodies)) {}

Async::Task<StepOutcome> LaunchReportStep::Run(BootRun& run) {
    using Core::PebblefenEvents;
    const auto firstOpen = fileIO_->SaveFolder() / "first_open";
    // The marker is made after the event is sent, so a launch cut off in between sends FirstOpen
    // again rather than losing it.
    if (!std::filesystem::exists(firstOpen)) {
        analyticsProvider_->SendEvent(Core::ToString(PebblefenEvents::FirstOpen), {});
        // Opening the stream is what creates the file; it stays empty, as only its existence
        // counts.
        std::ofstream(firstOpen).flush();
    }
    // An absent user is passed on as null, which GetLinkProvider answers with
    // "ANONYMOUS_PROVIDER".
    analyticsProvider_->SendEvent(
        Core::ToString(PebblefenEvents::Account),
        Framework::Core::EventParameters{{"Type", "ColdBoot"},
                                         {"ProviderId", GetLinkProvider(run.user ? &*run.user : nullptr)},
                                         {"Id", run.UserId()}});
    appExitDiagnostics_->Report(*analyticsProvider_);
    if (skippedBodies_ && !skipsReported_) {
        // Set before the loop, so a send that throws midway doesn't make a later run repeat the
        // events already sent.
        skipsReported_ = true;
        // The message has the form: what 'where': error (detail). With an empty detail the
        // brackets are left out as well.
        for (const auto& body : skippedBodies_->All())
            analyticsProvider_->SendEvent(
                Framework::Core::ToString(Framework::Core::DesignEvent::ErrorLog),
                Framework::Core::EventParameters{
                    {"Reason", "StoredBodySkipped"},
                    {"Message", body.what + " '" + body.where + "': " + Backend::NameOf(body.error) +
                                    (body.detail.empty() ? std::string() : " (" + body.detail + ")")}});
    }
    co_return StepOutcome::Continue;
}

// Two passes over ProviderData let the platform provider win whatever the order: with "password"
// listed first and the platform's id second, the platform's id is returned.
std::string LaunchReportStep::GetLinkProvider(const Backend::User* user) const {
    if (!user) return "ANONYMOUS_PROVIDER";
    const std::string provider = authenticationProvider_ ? authenticationProvider_->ProviderId() : std::string();
    for (const auto& info : user->ProviderData)
        if (info.ProviderId == provider) return provider;
    for (const auto& info : user->ProviderData)
        if (info.ProviderId == "password") return "password";
    return "ANONYMOUS_PROVIDER";
}

}  // namespace Pebblefen::Startup
