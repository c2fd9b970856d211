#pragma once
// The backend's server side, run in-process: it owns the accounts, checks every session token,
// verifies credentials, and runs callable functions for the session's own account. Calls are
// synchronous; the clients (LocalAuthentication, LocalFunctions) put the network's waiting and
// failures around them. Failures throw AuthException / AccountLinkException / FunctionsException.
//
// Every operation that names an account takes the caller's session token and acts on that
// session's account only: there is no way to reach another player's account by naming its id.
//
// The records live in the server folder, which other processes may share: an operation that
// changes them holds their lock, one that reads them first takes up what others wrote.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/AccountStore.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/Credential.h"
#include "platform/backend/User.h"
#include "platform/base/Clock.h"

namespace Backend {

class GameServiceDirectory;
class SkippedBodies;

struct SignedInSession {
    std::string token;  // the session token; the client keeps it owner-only and never logs it
    User user;
};

// A short-lived proof of the signed-in account, which the other services check on every call.
struct IdToken {
    std::string token;
    Engine::UtcTime expires;
};

class LocalServer {
public:
    // Keeps its records in `folder`/accounts.json; a copy of them that does not read is
    // reported to `skipped`.
    LocalServer(const std::filesystem::path& folder, GameServiceDirectory& gameService, const Engine::IClock& clock,
                double customTokenLifetimeSeconds = 3600.0, double idTokenLifetimeSeconds = 3600.0,
                SkippedBodies* skipped = nullptr);

    SignedInSession SignInAnonymously();
    // Play Games: signs in to the account linked with that player, or creates one. E-mail and
    // password: signs in to the account with that address.
    SignedInSession SignInWithCredential(const Credential& credential);
    SignedInSession SignInWithCustomToken(const std::string& customToken);

    User Link(const std::string& sessionToken, const Credential& credential);
    User Unlink(const std::string& sessionToken, const std::string& providerId);
    // The session's account as the server has it now.
    User Lookup(const std::string& sessionToken);
    // Deletes the session's account with its sessions and tokens, then everything the account's
    // hooks remove (its cloud files and documents, LocalBackend.h). The callable
    // "deleteMyAccount" does the same for its caller.
    void DeleteAccount(const std::string& sessionToken);
    // The credential is valid and belongs to the session's account (AuthException otherwise).
    void Reauthenticate(const std::string& sessionToken, const Credential& credential);
    using AccountRemovedHook = std::function<void(const std::string& uid)>;
    void OnAccountRemoved(AccountRemovedHook hook) { removedHooks_.push_back(std::move(hook)); }
    // Ends the session; an unknown token is ignored.
    void SignOut(const std::string& sessionToken);

    // A new ID token of the session's account, valid for the ID token lifetime. Throws
    // AuthException InvalidUserToken / UserNotFound for a session that is gone.
    IdToken IssueIdToken(const std::string& sessionToken);
    // The account an ID token proves. Throws AuthException UserTokenExpired for an expired one,
    // InvalidUserToken for one never issued or ended with its session, UserNotFound when the
    // account is gone.
    std::string VerifyIdToken(const std::string& idToken);

    // A one-time token that signs in to account `uid` (for server functions that hand a player
    // over to an existing account). Throws AuthException UserNotFound for an unknown account.
    std::string CreateCustomToken(const std::string& uid);

    // Runs callable `name` for the session's account with the payload's JSON text; returns the
    // reply's JSON text ("null" for none). Throws FunctionsException: Unauthenticated without a
    // valid session, NotFound for an unknown name, InvalidArgument for a payload that is not
    // JSON, the handler's own code, or Internal when the handler failed otherwise.
    std::string Call(const std::string& sessionToken, const std::string& name, const std::string& payloadText);

    ICallableRegistry& Callables() { return callables_; }
    AccountStore& Accounts() { return store_; }

private:
    struct Identity {
        std::string providerId;
        std::string subject;
        std::string email;
        std::string displayName;
    };
    Identity Verify(const Credential& credential);
    Account& SessionAccount(const std::string& sessionToken);
    SignedInSession OpenSession(const Account& account);
    std::optional<Credential> ReissueCredential(const Identity& identity);
    void Save();
    static User ToUser(const Account& account);
    void RemoveAccount(const std::string& uid);

    GameServiceDirectory& gameService_;
    const Engine::IClock& clock_;
    double customTokenLifetime_;
    double idTokenLifetime_;
    AccountStore store_;
    CallableRegistry callables_;
    std::vector<AccountRemovedHook> removedHooks_;
    CallableRegistration deleteMine_;
};

}  // namespace Backend
