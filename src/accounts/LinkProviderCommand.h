#pragma once
// Which durable sign-ins the player's account has, and linking the platform's one to it: the
// platform provider's (Play Games) and the e-mail sign-in ("password"). An account with either
// is linked; an anonymous one has neither. Linking a credential that belongs to another account
// reports AlreadyLinked with the credential that signs in there; the caller decides whether to
// switch (the settings popup offers it).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/backend/Credential.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Backend {
class IAuthentication;
}

namespace Pebblefen::Accounts {

class BackendAuthentication;
class IAuthenticationProvider;

class LinkProviderCommand final : public Di::IInitializable {
public:
    static constexpr const char* EmailProviderId = "password";
    static constexpr const char* AnonymousProvider = "ANONYMOUS_PROVIDER";

    enum class LinkStatus { Success = 0, AlreadyLinked = 1, Failure = 2 };
    struct LinkResult {
        LinkStatus Status = LinkStatus::Failure;
        std::optional<Backend::Credential> NewCredential;
        std::string Reason;
    };

    using Deps = Di::Deps<IAuthenticationProvider, BackendAuthentication, Backend::IAuthentication>;
    LinkProviderCommand(std::shared_ptr<IAuthenticationProvider> authenticationProvider,
                        std::shared_ptr<BackendAuthentication> backendAuthentication,
                        std::shared_ptr<Backend::IAuthentication> auth);

    // Starts the platform provider.
    void Initialize() override;

    bool IsLinked() const { return IsPlatformLinked() || IsEmailLinked(); }
    bool IsPlatformLinked() const;
    bool IsEmailLinked() const { return HasProvider(EmailProviderId); }
    // Exact comparison with the current account's providers; false when signed out.
    bool HasProvider(const std::string& providerId) const;
    // The platform's id (when linked), then "password" (when linked).
    std::vector<std::string> GetLinkedProviders() const;
    // The platform's id, else "password", else "ANONYMOUS_PROVIDER".
    std::string GetLinkProvider() const;
    std::string PlatformProviderId() const;

    Async::Task<LinkResult> LinkCredential(Backend::Credential credential);

private:
    std::shared_ptr<IAuthenticationProvider> authenticationProvider_;
    std::shared_ptr<BackendAuthentication> backendAuthentication_;
    std::shared_ptr<Backend::IAuthentication> auth_;
};

}  // namespace Pebblefen::Accounts
