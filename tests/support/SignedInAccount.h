/*
 * Keeps one optional user that the constructor fills, `CurrentUser` copies out and `SignOut`
 * empties. Signing out calls no listener; subscriptions are held in the public `listeners`, where
 * a test can reach them.
 */
#pragma once
// A backend account that is signed in (or not, once `user` is reset) and does nothing else: for
// services that only ask who the player is. Every sign-in operation throws.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend/AuthStateListeners.h"
#include "platform/backend/IAuthentication.h"

namespace TestSupport {

class SignedInAccount final : public Backend::IAuthentication {
public:
    explicit SignedInAccount(std::string uid = "me") {
        // The optional must hold a user before its `UserId` can be written through `->`.
        user = Backend::User{};
        user->UserId = std::move(uid);
    }
    std::optional<Backend::User> CurrentUser() const override { return user; }
    // These methods are no coroutines, so the exception leaves the call itself and the caller
    // never gets a task to await.
    Async::Task<Backend::User> SignInAnonymously() override { throw Unused(); }
    Async::Task<Backend::User> SignInWithCredential(Backend::Credential) override { throw Unused(); }
    Async::Task<Backend::User> SignInWithCustomToken(std::string) override { throw Unused(); }
    Async::Task<Backend::User> LinkWithCredential(Backend::Credential) override { throw Unused(); }
    Async::Task<Backend::User> Unlink(std::string) override { throw Unused(); }
    Async::Task<void> Reload() override { throw Unused(); }
    Async::Task<void> Reauthenticate(Backend::Credential) override { throw Unused(); }
    Async::Task<void> DeleteUser() override { throw Unused(); }
    Async::Task<std::string> GetIdToken(bool) override { throw Unused(); }
    void SignOut() override { user.reset(); }
    Backend::AuthStateSubscription OnStateChanged(std::function<void()> listener) override {
        return listeners.Add(std::move(listener));
    }

    std::optional<Backend::User> user;
    Backend::AuthStateListeners listeners;

private:
    // Returns the exception instead of throwing it, so that `throw Unused()` visibly ends each
    // body and no task has to be made up as a result.
    static std::logic_error Unused() { return std::logic_error("not used by this test"); }
};

}  // namespace TestSupport
