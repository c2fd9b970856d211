#pragma once
// The sign-in client of the local backend. It keeps the signed-in account and its session token
// in an owner-only file with a backup copy ("session.json" in the backend folder, BackedUpFile)
// so the next launch starts signed in, and passes each operation to the server after the wait
// or failure that the backend settings give that operation (BackendConfig: "reload", ...).
//
// A session the server no longer knows (its token or its account is gone) is over for good: a
// reload that hears so signs the client out, so that a new sign-in can follow, and fails.
//
// The session token is what authenticates callable functions; it is handed to the functions
// client only and never written to the log. The ID token (GetIdToken) is kept in memory only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/BackedUpFile.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Clock.h"

namespace Async {
class Scheduler;
}

namespace Backend {

class AuthException;
class LocalServer;
class SkippedBodies;
struct BackendConfig;
struct SignedInSession;

class LocalAuthentication final : public IAuthentication {
public:
    static constexpr const char* SessionFileName = "session.json";

    // Loads the stored session from `sessionFile`, else its backup (neither: signed out).
    // A kept ID token is renewed this long before it expires.
    static constexpr std::chrono::seconds IdTokenRenewalMargin{300};

    // A stored session that does not read is reported to `skipped`.
    LocalAuthentication(LocalServer& server, Async::Scheduler& scheduler, const Engine::IClock& clock,
                        const BackendConfig& config, std::filesystem::path sessionFile,
                        SkippedBodies* skipped = nullptr);
    ~LocalAuthentication() override;
    LocalAuthentication(const LocalAuthentication&) = delete;
    LocalAuthentication& operator=(const LocalAuthentication&) = delete;

    std::optional<User> CurrentUser() const override { return user_; }
    Async::Task<User> SignInAnonymously() override;
    Async::Task<User> SignInWithCredential(Credential credential) override;
    Async::Task<User> SignInWithCustomToken(std::string customToken) override;
    Async::Task<User> LinkWithCredential(Credential credential) override;
    Async::Task<User> Unlink(std::string providerId) override;
    Async::Task<void> Reload() override;
    Async::Task<void> Reauthenticate(Credential credential) override;
    Async::Task<void> DeleteUser() override;
    Async::Task<std::string> GetIdToken(bool forceRefresh) override;
    void SignOut() override;
    AuthStateSubscription OnStateChanged(std::function<void()> listener) override;

    // The current session's token, empty when signed out. For the functions client only.
    const std::string& SessionToken() const { return token_; }
    const std::filesystem::path& SessionFile() const { return file_.File(); }

private:
    // The wait and the injected failure of one operation; throws AuthException(code, failure).
    Async::Task<void> Network(std::string operation);
    const std::string& RequireSession() const;
    void Adopt(SignedInSession session);
    void Update(const std::string& forToken, User user);
    void Forget();
    // Signs out when the server says the session `token` is over for good; rethrows the error
    // being handled.
    [[noreturn]] void SessionFailed(const std::string& token, const AuthException& error);
    // Best effort: the client forgets the session whatever the server answers.
    void EndServerSession(const std::string& token);
    void Persist();
    void Restore();

    struct KeptIdToken {
        std::string session;  // the session token it was issued for
        std::string token;
        Engine::UtcTime expires;
    };

    LocalServer& server_;
    Async::Scheduler& scheduler_;
    const Engine::IClock& clock_;
    const BackendConfig& config_;
    BackedUpFile file_;
    std::optional<User> user_;
    std::string token_;
    std::optional<KeptIdToken> idToken_;
    AuthStateListeners listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
