/*
 * Answers which sign-ins the current account has and passes credentials on to be linked. The
 * queries come down to HasProvider, which asks the authentication service for the current user
 * each time, so nothing is cached and a change of account shows at the next call. LinkCredential
 * waits for the backend's attempt and translates its result into this class's own type.
 */
#include "accounts/LinkProviderCommand.h"

#include "accounts/BackendAuthentication.h"
#include "accounts/IAuthenticationProvider.h"
#include "platform/backend/IAuthentication.h"

namespace Pebblefen::Accounts {

LinkProviderCommand::LinkProviderCommand(std::shared_ptr<IAuthenticationProvider> authenticationProvider,
                                         std::shared_ptr<BackendAuthentication> backendAuthentication,
                                         std::shared_ptr<Backend::IAuthentication> auth)
    : authenticationProvider_(std::move(authenticationProvider)),
      backendAuthentication_(std::move(backendAuthentication)),
      auth_(std::move(auth)) {}

void LinkProviderCommand::Initialize() { authenticationProvider_->Init(); }

std::string LinkProviderCommand::PlatformProviderId() const { return authenticationProvider_->ProviderId(); }

bool LinkProviderCommand::IsPlatformLinked() const { return HasProvider(PlatformProviderId()); }

// With nobody signed in there is no user object and the answer is false, so GetLinkProvider
// reports a signed-out player as anonymous too.
bool LinkProviderCommand::HasProvider(const std::string& providerId) const {
    const auto user = auth_->CurrentUser();
    return user && user->HasProvider(providerId);
}

std::vector<std::string> LinkProviderCommand::GetLinkedProviders() const {
    std::vector<std::string> providers;
    if (IsPlatformLinked()) providers.push_back(PlatformProviderId());
    if (IsEmailLinked()) providers.emplace_back(EmailProviderId);
    return providers;
}

// The platform wins when both are linked; GetLinkedProviders gives the full list in the same
// order.
std::string LinkProviderCommand::GetLinkProvider() const {
    if (IsPlatformLinked()) return PlatformProviderId();
    if (IsEmailLinked()) return EmailProviderId;
    return AnonymousProvider;
}

Async::Task<LinkProviderCommand::LinkResult> LinkProviderCommand::LinkCredential(Backend::Credential credential) {
    const LinkCredentialResult result = co_await backendAuthentication_->TryLinkCredential(std::move(credential));
    LinkResult out;
    // Translated by name, not by casting the number, so the two enums may be renumbered
    // independently. A status without its own case becomes Failure.
    switch (result.Status) {
        case LinkCredentialStatus::Success: out.Status = LinkStatus::Success; break;
        case LinkCredentialStatus::AlreadyLinked: out.Status = LinkStatus::AlreadyLinked; break;
        default: out.Status = LinkStatus::Failure; break;
    }
    // Copied whatever the status is; the original exception is not passed on, only its text in
    // Reason.
    out.NewCredential = result.UpdatedCredential;
    out.Reason = result.Reason;
    co_return out;
}

}  // namespace Pebblefen::Accounts
