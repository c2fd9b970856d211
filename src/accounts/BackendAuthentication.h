#pragma once
// Signing in with a platform credential and linking one to the signed-in (usually anonymous)
// account, with the rules that sort a failed link into "the credential belongs to another
// account" (AlreadyLinked, which the settings view offers to switch to) and plain failures.
// Holds no state of its own: everything acts on the backend's current account.
#include <exception>
#include <memory>
#include <vector>

#include "accounts/LinkCredentialResult.h"
#include "platform/async/Task.h"
#include "platform/backend/Credential.h"
#include "platform/backend/IAuthentication.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Accounts {

class BackendAuthentication {
public:
    using Deps = Di::Deps<Backend::IAuthentication>;
    explicit BackendAuthentication(std::shared_ptr<Backend::IAuthentication> auth);

    // Signs in with the credential; false (error logged) when that failed or was cancelled.
    Async::Task<bool> Authenticate(Backend::Credential credential);
    // Links the credential to the current account; never throws for a failed link.
    Async::Task<LinkCredentialResult> TryLinkCredential(Backend::Credential credential);

    static LinkCredentialResult ClassifyLinkException(const std::exception_ptr& error);
    // Every error inside `error`, depth first: an aggregate contributes its inner errors (not
    // itself); any other error contributes itself, then the errors inside its cause.
    static std::vector<std::exception_ptr> Flatten(const std::exception_ptr& error);
    // The sign-in error codes that mean "already in use elsewhere": 6, 8, 10 and 15.
    static bool IsAlreadyLinkedError(int code);

private:
    std::shared_ptr<Backend::IAuthentication> auth_;
};

}  // namespace Pebblefen::Accounts
