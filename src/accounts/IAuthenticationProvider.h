#pragma once
// A platform sign-in (Play Games on the device) that produces the strings from which a backend
// credential is built. Every Login and QuickLoginAsync gets an answer: a provider that can't
// sign in (not started yet, an unknown platform status) reports a failure rather than staying
// silent.
#include <functional>
#include <string>
#include <utility>

#include "platform/async/Task.h"
#include "platform/backend/Credential.h"

namespace Pebblefen::Accounts {

class IAuthenticationProvider {
public:
    using SuccessCallback = std::function<void(const std::string& token, const std::string& authCode)>;
    using FailureCallback = std::function<void(const std::string& reason)>;

    virtual ~IAuthenticationProvider() = default;

    // Starts the provider; returns at once, the work may go on in the background.
    virtual void Init() = 0;
    // True once the provider can sign in.
    virtual bool IsInited() const = 0;
    // The backend provider id under which this provider's credential is listed on the account.
    virtual std::string ProviderId() const = 0;
    // Interactive sign-in; exactly one of the callbacks is called, possibly later.
    virtual void Login(SuccessCallback onSuccess, FailureCallback onFailure) = 0;
    // Silent sign-in: (authCode, token), i.e. the second element is what Login passes as token.
    // Fails with an error whose message is the failure reason.
    virtual Async::Task<std::pair<std::string, std::string>> QuickLoginAsync() = 0;
    virtual Backend::Credential GetBackendCredential(const std::string& token, const std::string& authCode) = 0;
};

}  // namespace Pebblefen::Accounts
