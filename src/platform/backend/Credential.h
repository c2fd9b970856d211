#pragma once
// A sign-in credential: what a platform sign-in or an e-mail address and password turn into, to
// sign in with or to link to the signed-in account. The secret part (a one-time server auth
// code, a password) is never written to the log.
//
//   auto credential = Backend::GameServiceAuthProvider::GetCredential(serverAuthCode);
//   co_await auth.LinkWithCredential(credential);
#include <string>

namespace Backend {

class Credential {
public:
    // An empty credential: not valid, refused by every operation.
    Credential() = default;
    Credential(std::string providerId, std::string email, std::string secret)
        : providerId_(std::move(providerId)), email_(std::move(email)), secret_(std::move(secret)) {}

    // True when the credential names a provider and carries what that provider needs.
    bool IsValid() const;
    const std::string& ProviderId() const { return providerId_; }
    const std::string& Email() const { return email_; }
    // The server auth code or the password. Never log it.
    const std::string& Secret() const { return secret_; }

    friend bool operator==(const Credential&, const Credential&) = default;

private:
    std::string providerId_;
    std::string email_;
    std::string secret_;
};

struct GameServiceAuthProvider {
    static constexpr const char* ProviderId = "playgames.google.com";
    // From the server auth code of a platform sign-in; each code signs in or links once.
    static Credential GetCredential(std::string serverAuthCode);
};

struct EmailAuthProvider {
    static constexpr const char* ProviderId = "password";
    static Credential GetCredential(std::string email, std::string password);
};

}  // namespace Backend
