#pragma once
// The device's platform sign-in: Google Play Games. A successful sign-in asks the platform for
// a fresh server auth code (never logged), which is the token of the Play Games credential.
//
// Failure reasons passed to the callbacks: "Cancelled", "InternalError", "Missing Auth Code",
// "NotInitialized" (Login or QuickLoginAsync before Init finished) and "UnexpectedStatus" (a
// platform status other than success, internal error and cancelled).
#include <memory>
#include <string>
#include <utility>

#include "accounts/IAuthenticationProvider.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class GameServicePlatform;
}

namespace Pebblefen::Accounts {

class GameServiceAuthenticationProvider final : public IAuthenticationProvider {
public:
    static constexpr const char* NotInitializedReason = "NotInitialized";
    static constexpr const char* UnexpectedStatusReason = "UnexpectedStatus";

    using Interfaces = Di::Interfaces<IAuthenticationProvider>;
    using Deps = Di::Deps<Async::Scheduler, Backend::GameServicePlatform>;
    GameServiceAuthenticationProvider(std::shared_ptr<Async::Scheduler> scheduler,
                                      std::shared_ptr<Backend::GameServicePlatform> platform);
    ~GameServiceAuthenticationProvider() override;

    void Init() override;
    bool IsInited() const override { return isInited_; }
    std::string ProviderId() const override;
    void Login(SuccessCallback onSuccess, FailureCallback onFailure) override;
    Async::Task<std::pair<std::string, std::string>> QuickLoginAsync() override;
    Backend::Credential GetBackendCredential(const std::string& token, const std::string& authCode) override;

private:
    enum class Method { Automatic, Manual };
    void SharedLogin(Method method, SuccessCallback onSuccess, FailureCallback onFailure);
    Async::Task<void> Initialize();

    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Backend::GameServicePlatform> platform_;
    bool isInited_ = false;
    bool initializing_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Accounts
