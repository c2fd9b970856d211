#pragma once
// Sign-in as the game sees it: the current account, kept across launches, and the operations
// that change it. Every operation is a coroutine that resumes on the main thread; failures throw
// AuthException (AccountLinkException when a link meets an account that already owns the
// credential), see BackendErrors.h.
//
//   if (auto user = auth.CurrentUser()) co_await auth.Reload();    // a launch with a user
//   else co_await auth.SignInAnonymously();
#include <functional>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/backend/AuthStateListeners.h"
#include "platform/backend/Credential.h"
#include "platform/backend/User.h"

namespace Backend {

class IAuthentication {
public:
    virtual ~IAuthentication() = default;

    // The signed-in account; none when signed out. Known at once after a launch when an earlier
    // launch signed in.
    virtual std::optional<User> CurrentUser() const = 0;

    // A new anonymous account.
    virtual Async::Task<User> SignInAnonymously() = 0;
    // Signs in to the account of the credential (a platform sign-in creates it when new).
    virtual Async::Task<User> SignInWithCredential(Credential credential) = 0;
    // Signs in to the account a server function handed over with a one-time token.
    virtual Async::Task<User> SignInWithCustomToken(std::string customToken) = 0;

    // These act on the current account and throw AuthException NoSignedInUser without one.
    virtual Async::Task<User> LinkWithCredential(Credential credential) = 0;
    virtual Async::Task<User> Unlink(std::string providerId) = 0;
    // Refreshes the current account from the server. A failure leaves the cached account as it
    // was (still signed in).
    virtual Async::Task<void> Reload() = 0;
    // Proves again, with a fresh credential, that the player owns the current account (before a
    // deletion). Throws AuthException InvalidCredential for a credential of another account.
    virtual Async::Task<void> Reauthenticate(Credential credential) = 0;
    // Deletes the current account on the server and signs out.
    virtual Async::Task<void> DeleteUser() = 0;
    // The current account's ID token: the short-lived proof of the account that the backend's
    // other services (documents, downloads) check. A token is kept and handed out again until
    // shortly before it expires; `forceRefresh` always gets a new one from the server (after a
    // service refused the kept one). Throws AuthException NoSignedInUser when signed out; a
    // session the server no longer knows signs out, as Reload does.
    virtual Async::Task<std::string> GetIdToken(bool forceRefresh) = 0;
    virtual void SignOut() = 0;

    // Called on the main thread whenever the signed-in account changes (including to none).
    virtual AuthStateSubscription OnStateChanged(std::function<void()> listener) = 0;
};

}  // namespace Backend
