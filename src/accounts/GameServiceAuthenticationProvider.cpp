/*
 * Runs the platform sign-in in two steps, first authenticating the player and then requesting a
 * server auth code, and reports the result through callbacks or an awaitable task. Init must have
 * finished first: it starts Initialize in the background, and isInited_ opens the gate in
 * SharedLogin. Login and QuickLoginAsync both go through SharedLogin and differ in the platform
 * call used and in how the answer is delivered. The auth code travels as the token throughout, and
 * GetBackendCredential turns it into a credential.
 */
#include "accounts/GameServiceAuthenticationProvider.h"

#include <optional>
#include <stdexcept>

#include "platform/async/Scheduler.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/base/Log.h"

namespace Pebblefen::Accounts {

GameServiceAuthenticationProvider::GameServiceAuthenticationProvider(
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Backend::GameServicePlatform> platform)
    : scheduler_(std::move(scheduler)), platform_(std::move(platform)) {
    // Tests the members, because the parameters have been moved from by now.
    if (!scheduler_ || !platform_)
        throw std::invalid_argument("GooglePlayGamesAuthenticationProvider needs a scheduler and the platform");
}

GameServiceAuthenticationProvider::~GameServiceAuthenticationProvider() = default;

// Repeated calls do nothing while a start is running or after one has succeeded. After a failure
// both flags are false, so Init can be called again.
void GameServiceAuthenticationProvider::Init() {
    if (isInited_ || initializing_) return;
    // Set before the task is started, so a second Init can't launch another one alongside it.
    initializing_ = true;
    // A failure is left at the top of the chain, where the scheduler logs it as an exception.
    scheduler_->Start(Initialize(), alive_, "GooglePlayGamesAuthenticationProvider.Init");
}

Async::Task<void> GameServiceAuthenticationProvider::Initialize() {
    try {
        platform_->Activate();
        co_await platform_->InitializeOnlineServices();
    } catch (...) {
        // Cleared before rethrowing; left set, it would make each later Init return early.
        initializing_ = false;
        throw;
    }
    initializing_ = false;
    // Reached only when both activation and the online services have succeeded, so sign-in stays
    // refused until then.
    isInited_ = true;
}

std::string GameServiceAuthenticationProvider::ProviderId() const {
    return Backend::GameServiceAuthProvider::ProviderId;
}

void GameServiceAuthenticationProvider::Login(SuccessCallback onSuccess, FailureCallback onFailure) {
    SharedLogin(Method::Manual, std::move(onSuccess), std::move(onFailure));
}

// Turns the callback interface into a task: the callbacks fill a shared outcome, and the task
// waits until one of them has done so.
Async::Task<std::pair<std::string, std::string>> GameServiceAuthenticationProvider::QuickLoginAsync() {
    struct Outcome {
        std::optional<std::pair<std::string, std::string>> pair;
        std::optional<std::string> failure;
    };
    // Shared with both callbacks, so a late answer still has somewhere to write if the waiting
    // task is gone.
    auto outcome = std::make_shared<Outcome>();
    // The pair is stored in the reverse order of the callback's arguments. With the auth code
    // "abc", SharedLogin passes ("abc", "") and the caller receives ("", "abc").
    SharedLogin(
        Method::Automatic,
        [outcome](const std::string& token, const std::string& authCode) { outcome->pair.emplace(authCode, token); },
        [outcome](const std::string& reason) { outcome->failure = reason; });
    auto answered = [outcome] { return outcome->pair.has_value() || outcome->failure.has_value(); };
    co_await scheduler_->WaitUntil(answered);
    // The wait ended because one side was filled, so without a failure the pair must hold a value.
    if (outcome->failure) throw std::runtime_error(*outcome->failure);
    co_return *outcome->pair;
}

void GameServiceAuthenticationProvider::SharedLogin(Method method, SuccessCallback onSuccess,
                                                    FailureCallback onFailure) {
    // The refusal is delivered before SharedLogin returns, so a caller must be ready for its
    // failure callback to run inside the call.
    if (!isInited_) {
        Engine::Log::Warning("[PlayGames] Sign-in asked for before the provider was initialised");
        if (onFailure) onFailure(NotInitializedReason);
        return;
    }
    // The handler captures this copy instead of this, which keeps the platform alive and lets an
    // answer arrive after the provider is gone.
    auto platform = platform_;
    auto handle = [platform, onSuccess = std::move(onSuccess),
                   onFailure = std::move(onFailure)](Backend::GameServiceSignInStatus status) {
        // Borrows onFailure by reference, which is enough for the immediate failures below. The
        // server access callback may run later and therefore copies both callbacks.
        auto fail = [&onFailure](const std::string& reason) {
            if (onFailure) onFailure(reason);
        };
        switch (status) {
            case Backend::GameServiceSignInStatus::Success:
                Engine::Log::Info("Login with Google Play games successful.");
                platform->RequestServerSideAccess(true, [onSuccess, onFailure](std::optional<std::string> code) {
                    Engine::Log::Info("[PlayGames] Authorization code received");
                    // An absent code and an empty one count as the same failure, even though the
                    // sign-in itself succeeded.
                    if (code && !code->empty()) {
                        // The code takes the token position; there is no separate auth code, so
                        // the second argument is empty.
                        if (onSuccess) onSuccess(*code, std::string());
                    } else if (onFailure) {
                        onFailure("Missing Auth Code");
                    }
                });
                break;
            case Backend::GameServiceSignInStatus::InternalError:
                Engine::Log::Error("Internal Error - Failed to retrieve Google play games authorization code");
                fail("InternalError");
                break;
            case Backend::GameServiceSignInStatus::Canceled:
                Engine::Log::Error("Canceled - Failed to retrieve Google play games authorization code");
                fail("Cancelled");
                break;
            // Keeps the promise of an answer for status values without a case of their own;
            // without it the task in QuickLoginAsync would wait forever.
            default:
                Engine::Log::Error("[PlayGames] Sign-in ended with an unexpected status " +
                                   std::to_string(static_cast<int>(status)));
                fail(UnexpectedStatusReason);
                break;
        }
    };
    if (method == Method::Manual)
        platform_->ManuallyAuthenticate(std::move(handle));
    else
        platform_->Authenticate(std::move(handle));
}

// Builds the credential from the token alone, so the second argument has no effect.
Backend::Credential GameServiceAuthenticationProvider::GetBackendCredential(const std::string& token,
                                                                            const std::string&) {
    return Backend::GameServiceAuthProvider::GetCredential(token);
}

}  // namespace Pebblefen::Accounts
