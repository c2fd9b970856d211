/*
 * Takes the boot from no known player to a confirmed one. Run wraps SignIn, which either keeps the
 * restored account after RefreshRestoredUser or makes an anonymous one, and neither helper returns
 * the user: Run reads it back from the authentication client. The restored id travels in the
 * BootRun, so it is still there for the messages once the client has signed out.
 */
#include "startup/boot/SignInStep.h"

#include <stdexcept>

#include "core/AuthDiagnostics.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

SignInStep::SignInStep(std::shared_ptr<Backend::IAuthentication> auth,
                       std::shared_ptr<Core::AuthDiagnostics> authDiagnostics,
                       std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Async::Scheduler> scheduler,
                       std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                       std::shared_ptr<BootErrorReport> errors)
    : auth_(std::move(auth)),
      authDiagnostics_(std::move(authDiagnostics)),
      preferences_(std::move(preferences)),
      scheduler_(std::move(scheduler)),
      loadTimeTracker_(std::move(loadTimeTracker)),
      errors_(std::move(errors)) {}

Async::Task<StepOutcome> SignInStep::Run(BootRun& run) {
    loadTimeTracker_->StartEvent("Authentication");
    run.screen.SetVersionText("");
    run.screen.Status("AUTHENTICATING");
    // SignIn reports a late sign-in by throwing, so a timeout and a backend error both end here.
    try {
        co_await SignIn(run);
    } catch (const std::exception& e) {
        errors_->Report(e);
        run.screen.ShowError(BootFailure::SignIn);
        co_return StepOutcome::Stop;
    }
    // Read again and not taken from SignIn, since only the client knows who is signed in after a
    // refresh or a new sign-in.
    auto user = auth_->CurrentUser();
    if (!user) {
        const std::string shown = run.restoredUserId.empty() ? "none" : run.restoredUserId;
        Engine::Log::Error("[Bootstrap] No Firebase user after sign-in (restored user " + shown + ")");
        authDiagnostics_->ReportRestoredUserLost(run.restoredUserId);
        errors_->Record("InvalidOperationException", "No Firebase user after sign-in (restored user " + shown + ")");
        run.screen.ShowError(BootFailure::SignIn);
        co_return StepOutcome::Stop;
    }
    // Reached only with a user present, so a stopped step leaves run.user as it was.
    run.user = *user;
    run.screen.ShowConfirmedUserId(user->UserId);
    co_return StepOutcome::Continue;
}

Async::Task<void> SignInStep::SignIn(BootRun& run) {
    authDiagnostics_->BeginBoot();
    if (auto current = auth_->CurrentUser()) {
        // Kept before the refresh, because the refresh can end with no current user and the id
        // could not be read then.
        run.restoredUserId = current->UserId;
        co_await RefreshRestoredUser(current->UserId);
        if (auth_->CurrentUser()) co_return;
        // The server ended the session (its token or its account is unknown there): the
        // client has signed out and the player signs in anew.
        Engine::Log::Warning("[Bootstrap] The server no longer knows user " + run.restoredUserId +
                             ", signing in again");
    } else {
        // A stored id without a restored user means this install had a player before, so the loss
        // is reported. With an empty id nothing is reported; a new account is made in both cases.
        auto localId = preferences_->GetString("LocalUserId", "");
        if (!localId.empty()) authDiagnostics_->ReportRestoreFailed(localId);
    }
    auto user = co_await scheduler_->WithRealTimeout(auth_->SignInAnonymously(), SignInTimeoutSeconds);
    if (!user) throw std::runtime_error("SignInAnonymouslyAsync did not finish within 30s");
}

// The cached user stays signed in whatever the refresh does; a refresh slower than 5 s goes on
// in the background. Only the client itself signs out, when the server has ended the session.
Async::Task<void> SignInStep::RefreshRestoredUser(std::string userId) {
    // Started on the scheduler with no lifetime owner, so the timeout below ends only the wait and
    // not the reload itself.
    auto reload = scheduler_->Start(auth_->Reload(), {}, "user reload");
    // Starts true so that a throw from the race is not taken for a timeout: a reload failing after
    // 2 s goes on to the IsFaulted check, while one still running at 5 s sets this to false.
    bool inTime = true;
    try {
        inTime = co_await scheduler_->WithRealTimeout(reload, RestoredUserRefreshSeconds);
    } catch (...) {
        // A failure within the race: read from the handle below, like any failed reload.
    }
    if (!inTime) {
        Engine::Log::Warning("[Bootstrap] User reload timed out, using cached user");
        authDiagnostics_->ReportReload(userId, "Timeout", reload);
        co_return;
    }
    if (reload.IsFaulted()) {
        std::exception_ptr failure;
        // Stays "unknown" for a thrown value that is not a std::exception.
        std::string message = "unknown";
        try {
            // Called only to rethrow the stored failure, so that it can be described below.
            reload.Result();
        } catch (const std::exception& e) {
            failure = std::current_exception();
            message = e.what();
        } catch (...) {
            failure = std::current_exception();
        }
        Engine::Log::Warning("[Bootstrap] User reload failed, using cached user: " + message);
        authDiagnostics_->ReportReload(userId, Core::AuthDiagnostics::Describe(failure), reload);
    }
}

}  // namespace Pebblefen::Startup
