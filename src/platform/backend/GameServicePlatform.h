#pragma once
// A stand-in for the Play Games platform SDK on the device: activation, online-services start,
// silent and interactive sign-in, and server-side access (the one-time server auth code that
// the backend exchanges for the player's identity). Outcomes come from the backend settings'
// "playGames" section (or tests change them); every call is recorded by name.
//
// Callbacks arrive on the main thread from the scheduler, after the configured delay (at once,
// inside the call, when the delay is 0).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Async {
class Scheduler;
}

namespace Backend {

class GameServiceDirectory;
struct BackendConfig;

enum class GameServiceSignInStatus : int { Success = 0, InternalError = 1, Canceled = 2 };

class GameServicePlatform {
public:
    using SignInCallback = std::function<void(GameServiceSignInStatus)>;
    using ServerAuthCodeCallback = std::function<void(std::optional<std::string>)>;

    GameServicePlatform(Async::Scheduler& scheduler, GameServiceDirectory& directory, const BackendConfig& config);
    ~GameServicePlatform();
    GameServicePlatform(const GameServicePlatform&) = delete;
    GameServicePlatform& operator=(const GameServicePlatform&) = delete;

    void Activate();
    bool IsActivated() const { return activated_; }
    // Fails with std::runtime_error(initFailure) when one is set.
    Async::Task<void> InitializeOnlineServices();

    // Silent sign-in.
    void Authenticate(SignInCallback callback);
    // Interactive sign-in (shows the platform's account picker on a device).
    void ManuallyAuthenticate(SignInCallback callback);
    bool IsAuthenticated() const { return authenticated_; }
    // A fresh one-time server auth code for the signed-in player; none when nobody is signed in
    // or the settings withhold it.
    void RequestServerSideAccess(bool forceRefreshToken, ServerAuthCodeCallback callback);

    // Every call so far, in order: "Activate", "InitializeOnlineServices", "Authenticate",
    // "ManuallyAuthenticate", "RequestServerSideAccess(forceRefresh)" / "RequestServerSideAccess".
    const std::vector<std::string>& Calls() const { return calls_; }

private:
    void SignIn(SignInCallback callback);
    Async::Task<void> Deliver(double delaySeconds, std::function<void()> deliver);

    Async::Scheduler& scheduler_;
    GameServiceDirectory& directory_;
    const BackendConfig& config_;
    std::vector<std::string> calls_;
    bool activated_ = false;
    bool authenticated_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
