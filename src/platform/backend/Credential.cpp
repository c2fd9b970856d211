/*
 * Builds sign-in credentials for two providers and tells whether one is complete enough to use.
 */
#include "platform/backend/Credential.h"

#include <string_view>
#include <utility>

namespace Backend {

bool Credential::IsValid() const {
    if (secret_.empty()) return false;
    // This provider needs no e-mail; its GetCredential leaves that field empty.
    if (providerId_ == GameServiceAuthProvider::ProviderId) return true;
    if (providerId_ == EmailAuthProvider::ProviderId) return !email_.empty();
    // Any other provider id is refused, even with a secret.
    return false;
}

Credential GameServiceAuthProvider::GetCredential(std::string serverAuthCode) {
    return Credential(ProviderId, {}, std::move(serverAuthCode));
}

Credential EmailAuthProvider::GetCredential(std::string email, std::string password) {
    return Credential(ProviderId, std::move(email), std::move(password));
}

}  // namespace Backend
