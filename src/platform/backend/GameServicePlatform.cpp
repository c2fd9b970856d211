/*
 * Plays the device side of sign-in from the playGames settings, logging the calls by name and
 * handing outcomes back through the scheduler. Both sign-in calls share SignIn, whose result sets
 * authenticated_; RequestServerSideAccess asks the directory for a code only while that flag is
 * set.
 */
#include "platform/backend/GameServicePlatform.h"

#include <stdexcept>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/GameServiceDirectory.h"

namespace Backend {

GameServicePlatform::GameServicePlatform(Async::Scheduler& scheduler, GameServiceDirectory& directory,
                                         const BackendConfig& config)
    : scheduler_(scheduler), directory_(directory), config_(config) {}

GameServicePlatform::~GameServicePlatform() = default;

void GameServicePlatform::Activate() {
    calls_.push_back("Activate");
    activated_ = true;
}

Async::Task<void> GameServicePlatform::InitializeOnlineServices() {
    calls_.push_back("InitializeOnlineServices");
    // Copied before the wait, so settings changed during the delay do not alter this start.
    const GameServiceBehaviour behaviour = config_.playGames;
    co_await scheduler_.Delay(behaviour.initDelaySeconds);
    if (!behaviour.initFailure.empty()) throw std::runtime_error(behaviour.initFailure);
}

void GameServicePlatform::Authenticate(SignInCallback callback) {
    calls_.push_back("Authenticate");
    SignIn(std::move(callback));
}

void GameServicePlatform::ManuallyAuthenticate(SignInCallback callback) {
    calls_.push_back("ManuallyAuthenticate");
    SignIn(std::move(callback));
}

void GameServicePlatform::SignIn(SignInCallback callback) {
    const GameServiceBehaviour behaviour = config_.playGames;
    // The outcome is fixed when the call is made; a setting of 2, for example, arrives as
    // Canceled.
    const auto status = static_cast<GameServiceSignInStatus>(behaviour.signInStatus);
    scheduler_.Start(Deliver(behaviour.signInDelaySeconds,
                             [this, status, callback = std::move(callback)] {
                                 // Set before the callback runs, so the callback can ask for
                                 // server access at once; a failed sign-in also clears an earlier
                                 // success.
                                 authenticated_ = status == GameServiceSignInStatus::Success;
                                 if (callback) callback(status);
                             }),
                     alive_, "PlayGamesPlatform.Authenticate");
}

void GameServicePlatform::RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback) {
    calls_.push_back(forceRefreshToken ? "RequestServerSideAccess(forceRefresh)" : "RequestServerSideAccess");
    std::optional<std::string> code;
    const GameServiceBehaviour& behaviour = config_.playGames;
    // The code is issued during the call, from the sign-in state at that moment; otherwise the
    // callback gets an empty optional.
    if (authenticated_ && behaviour.serverAuthCode)
        code = directory_.IssueServerAuthCode({behaviour.playerId, behaviour.displayName, behaviour.email});
    scheduler_.Start(Deliver(0.0,
                             [code = std::move(code), callback = std::move(callback)] {
                                 if (callback) callback(code);
                             }),
                     alive_, "PlayGamesPlatform.RequestServerSideAccess");
}

Async::Task<void> GameServicePlatform::Deliver(double delaySeconds, std::function<void()> deliver) {
    co_await scheduler_.Delay(delaySeconds);
    deliver();
}

}  // namespace Backend
