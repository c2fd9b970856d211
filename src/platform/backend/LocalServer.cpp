/*
 * Carries out sign-in, account changes, token issue and callable functions on the records of one
 * AccountStore. A public method typically takes the store's lock, resolves the session token to an
 * account, applies its checks, changes the record and saves before it returns. Verify turns both
 * kinds of credential into one Identity, whose provider and subject are the key for finding
 * accounts. Both ways of deleting an account meet in RemoveAccount, which also runs the registered
 * hooks.
 */
#include "platform/backend/LocalServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/GameServiceDirectory.h"
#include "platform/backend/Secrets.h"
#include "platform/base/Log.h"

namespace Backend {

namespace {

// Converts fractional seconds to the clock's own tick, cutting off what is smaller than one tick.
Engine::UtcTime::duration Lifetime(double seconds) {
    return std::chrono::duration_cast<Engine::UtcTime::duration>(std::chrono::duration<double>(seconds));
}

// Asks for exactly one '@' with something on both sides: "x@y" passes, while "@y", "x@" and
// "x@y@z" do not. No dot is required.
bool IsPlausibleEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find('@', at + 1) == std::string::npos;
}

}  // namespace

LocalServer::LocalServer(const std::filesystem::path& folder, GameServiceDirectory& gameService,
                         const Engine::IClock& clock, double customTokenLifetimeSeconds, double idTokenLifetimeSeconds,
                         SkippedBodies* skipped)
    : gameService_(gameService),
      clock_(clock),
      customTokenLifetime_(customTokenLifetimeSeconds),
      idTokenLifetime_(idTokenLifetimeSeconds),
      store_(folder / AccountStore::FileName, skipped) {
    // The uid comes from the caller's session in Call and the payload is ignored, so a caller can
    // delete only their own account. The empty JSON value travels back as "null".
    deleteMine_ = callables_.Register("deleteMyAccount", [this](const std::string& uid, const nlohmann::json&) {
        RemoveAccount(uid);
        return nlohmann::json();
    });
}

LocalServer::Identity LocalServer::Verify(const Credential& credential) {
    if (!credential.IsValid())
        throw AuthException(AuthError::InvalidCredential, "The supplied credential is malformed or has expired.");
    if (credential.ProviderId() == GameServiceAuthProvider::ProviderId) {
        // Redeeming is tied to a single use, so a caller that needs the credential again has to
        // get a fresh one through ReissueCredential.
        auto player = gameService_.Redeem(credential.Secret());
        if (!player)
            throw AuthException(AuthError::InvalidCredential,
                                "The Play Games server auth code is invalid or was already used.");
        return {GameServiceAuthProvider::ProviderId, player->playerId, player->email, player->displayName};
    }
    if (!IsPlausibleEmail(credential.Email()))
        throw AuthException(AuthError::InvalidEmail, "The email address is badly formatted.");
    // The subject is the normalised address, which lookups use as the key; the email field keeps
    // the spelling the player typed.
    return {EmailAuthProvider::ProviderId, AccountStore::NormalizedEmail(credential.Email()), credential.Email(), ""};
}

// Tells two cases apart: a token with no session is InvalidUserToken, a session whose account is
// gone is UserNotFound. The result refers to the store's own record, so changes made through it
// are what Save writes.
Account& LocalServer::SessionAccount(const std::string& sessionToken) {
    auto uid = store_.SessionOwner(sessionToken);
    if (!uid) throw AuthException(AuthError::InvalidUserToken, "The session is no longer valid. Sign in again.");
    Account* account = store_.Find(*uid);
    if (!account) throw AuthException(AuthError::UserNotFound, "There is no account for this session.");
    return *account;
}

SignedInSession LocalServer::OpenSession(const Account& account) {
    SignedInSession session{store_.OpenSession(account.uid), ToUser(account)};
    // Also writes whatever the caller changed on the account before. If it fails, the exception
    // keeps the new token from reaching the client.
    Save();
    return session;
}

void LocalServer::Save() {
    try {
        store_.Save();
    } catch (const std::exception& e) {
        // The cause goes to the log only; the client gets a general Failure.
        Engine::Log::Error(std::string("[Backend] Account records could not be saved: ") + e.what());
        throw AuthException(AuthError::Failure, "The backend could not store the change.");
    }
}

std::optional<Credential> LocalServer::ReissueCredential(const Identity& identity) {
    if (identity.providerId != GameServiceAuthProvider::ProviderId) return std::nullopt;
    // The player's values go in as subject, display name, e-mail, an order that differs from
    // Identity's.
    return GameServiceAuthProvider::GetCredential(
        gameService_.IssueServerAuthCode({identity.subject, identity.displayName, identity.email}));
}

// Copies what a client may see; the password salt and hash stay behind.
User LocalServer::ToUser(const Account& account) {
    User user;
    user.UserId = account.uid;
    user.DisplayName = account.displayName;
    user.Email = account.email;
    user.IsAnonymous = account.IsAnonymous();
    for (const auto& p : account.providers)
        user.ProviderData.push_back({p.providerId, p.subject, p.email, p.displayName});
    return user;
}

SignedInSession LocalServer::SignInAnonymously() {
    const AccountStore::Lock lock(store_);
    return OpenSession(store_.Create());
}

SignedInSession LocalServer::SignInWithCredential(const Credential& credential) {
    const AccountStore::Lock lock(store_);
    const Identity identity = Verify(credential);
    Account* account = store_.FindByProvider(identity.providerId, identity.subject);
    if (identity.providerId == EmailAuthProvider::ProviderId) {
        // An unknown address is an error here, whereas an unknown platform player gets a new
        // account further down.
        if (!account) throw AuthException(AuthError::UserNotFound, "There is no account with this email address.");
        // The stored salt must go into the hash, or the same password would give a different
        // result.
        if (!Secrets::SameSecret(Secrets::HashPassword(credential.Secret(), account->passwordSalt),
                                 account->passwordHash))
            throw AuthException(AuthError::WrongPassword, "The password is invalid.");
        return OpenSession(*account);
    }
    if (!account) {
        // A new player whose address already belongs to an account is turned away, so that one
        // address does not end up on two accounts.
        if (store_.FindByEmail(identity.email))
            throw AuthException(
                AuthError::AccountExistsWithDifferentCredentials,
                "An account already exists with the same email address but different sign-in credentials.");
        // The new record is filled before OpenSession saves, so account and session are stored
        // together.
        account = &store_.Create();
        account->displayName = identity.displayName;
        account->email = identity.email;
        account->providers.push_back({identity.providerId, identity.subject, identity.email, identity.displayName});
    }
    return OpenSession(*account);
}

SignedInSession LocalServer::SignInWithCustomToken(const std::string& customToken) {
    const AccountStore::Lock lock(store_);
    // Redeeming changes the store; on success the save inside OpenSession records it.
    auto uid = store_.RedeemCustomToken(customToken, clock_.UtcNow());
    if (!uid) {
        Save();  // expired tokens were dropped
        throw AuthException(AuthError::InvalidCustomToken, "The custom token is invalid, expired or already used.");
    }
    Account* account = store_.Find(*uid);
    if (!account) throw AuthException(AuthError::UserNotFound, "There is no account for this token.");
    return OpenSession(*account);
}

User LocalServer::Link(const std::string& sessionToken, const Credential& credential) {
    const AccountStore::Lock lock(store_);
    Account& account = SessionAccount(sessionToken);
    const Identity identity = Verify(credential);
    const bool password = identity.providerId == EmailAuthProvider::ProviderId;
    // An account holds at most one link for each provider.
    if (account.Provider(identity.providerId))
        throw AuthException(AuthError::ProviderAlreadyLinked, "User has already been linked to the given provider.");
    if (Account* owner = store_.FindByProvider(identity.providerId, identity.subject); owner && owner != &account) {
        if (password)
            throw AuthException(AuthError::EmailAlreadyInUse,
                                "The email address is already in use by another account.");
        // Verify has used up the code the player sent, so the exception carries a newly issued one
        // with which the client can sign in to the other account.
        throw AccountLinkException(AuthError::CredentialAlreadyInUse,
                                   "This credential is already associated with a different user account.",
                                   ReissueCredential(identity));
    }
    // The provider key was free, but the address may still belong to another account through a
    // different provider.
    if (Account* other = store_.FindByEmail(identity.email); other && other != &account) {
        if (password)
            throw AuthException(AuthError::EmailAlreadyInUse,
                                "The email address is already in use by another account.");
        throw AuthException(AuthError::AccountExistsWithDifferentCredentials,
                            "An account already exists with the same email address but different sign-in credentials.");
    }
    // Nothing on the account changes before this point, so a refused link leaves the record as it
    // was.
    account.providers.push_back({identity.providerId, identity.subject, identity.email, identity.displayName});
    // Linking fills gaps only: an account already named keeps its name, and the provider's own
    // name is kept in its link.
    if (account.email.empty()) account.email = identity.email;
    if (account.displayName.empty()) account.displayName = identity.displayName;
    if (password) {
        // The salt is new for each password and has to be set before the hash that is made from
        // it.
        account.passwordSalt = Secrets::RandomToken(16);
        account.passwordHash = Secrets::HashPassword(credential.Secret(), account.passwordSalt);
    }
    Save();
    return ToUser(account);
}

User LocalServer::Unlink(const std::string& sessionToken, const std::string& providerId) {
    const AccountStore::Lock lock(store_);
    Account& account = SessionAccount(sessionToken);
    auto it = std::find_if(account.providers.begin(), account.providers.end(),
                           [&](const ProviderLink& p) { return p.providerId == providerId; });
    if (it == account.providers.end())
        throw AuthException(AuthError::NoSuchProvider, "User was not linked to an account with the given provider.");
    account.providers.erase(it);
    // The password belongs to the e-mail link and goes with it.
    if (providerId == EmailAuthProvider::ProviderId) {
        account.passwordSalt.clear();
        account.passwordHash.clear();
    }
    // The address stays only while a linked provider still vouches for it.
    auto vouching = std::find_if(account.providers.begin(), account.providers.end(),
                                 [](const ProviderLink& p) { return !p.email.empty(); });
    // Takes the first remaining link that has an address: with the e-mail link removed, a platform
    // link's address takes over, and with no such link the field becomes empty.
    account.email = vouching == account.providers.end() ? std::string() : vouching->email;
    Save();
    return ToUser(account);
}

User LocalServer::Lookup(const std::string& sessionToken) {
    store_.Refresh();
    return ToUser(SessionAccount(sessionToken));
}

void LocalServer::DeleteAccount(const std::string& sessionToken) {
    std::string uid;
    {
        const AccountStore::Lock lock(store_);
        // The id is copied out, because RemoveAccount erases the record it came from. The block
        // ends this lock before RemoveAccount takes its own.
        uid = SessionAccount(sessionToken).uid;
    }
    RemoveAccount(uid);
}

void LocalServer::Reauthenticate(const std::string& sessionToken, const Credential& credential) {
    const AccountStore::Lock lock(store_);
    const Account& account = SessionAccount(sessionToken);
    const Identity identity = Verify(credential);
    const Account* owner = store_.FindByProvider(identity.providerId, identity.subject);
    if (!owner || owner->uid != account.uid)
        throw AuthException(AuthError::InvalidCredential, "The credential does not belong to the signed-in account.");
}

void LocalServer::RemoveAccount(const std::string& uid) {
    {
        const AccountStore::Lock lock(store_);
        store_.Remove(uid);
        // If saving fails, the exception leaves before any hook runs, so the account's files and
        // documents are not touched.
        Save();
    }
    // The account is gone first: a hook that fails leaves no way back into the data.
    for (const auto& hook : removedHooks_) hook(uid);
    Engine::Log::Info("[Backend] Deleted an account with its data");
}

void LocalServer::SignOut(const std::string& sessionToken) {
    const AccountStore::Lock lock(store_);
    // An unknown token returns early, without rewriting the records.
    if (!store_.SessionOwner(sessionToken)) return;
    store_.CloseSession(sessionToken);
    Save();
}

std::string LocalServer::CreateCustomToken(const std::string& uid) {
    const AccountStore::Lock lock(store_);
    if (!store_.Find(uid)) throw AuthException(AuthError::UserNotFound, "There is no account with this id.");
    // With the default lifetime of 3600 seconds, a token made at 12:00 is good until 13:00.
    std::string token = store_.IssueCustomToken(uid, clock_.UtcNow() + Lifetime(customTokenLifetime_));
    Save();
    return token;
}

IdToken LocalServer::IssueIdToken(const std::string& sessionToken) {
    const AccountStore::Lock lock(store_);
    // Called for its exceptions alone: no ID token is issued for a session or account that is
    // gone.
    SessionAccount(sessionToken);
    // One reading of the clock serves both the stored and the returned expiry, so client and
    // server agree on the same instant.
    const Engine::UtcTime now = clock_.UtcNow();
    IdToken issued{store_.IssueIdToken(sessionToken, now, now + Lifetime(idTokenLifetime_)),
                   now + Lifetime(idTokenLifetime_)};
    Save();
    return issued;
}

std::string LocalServer::VerifyIdToken(const std::string& idToken) {
    store_.Refresh();
    auto owner = store_.FindIdToken(idToken, clock_.UtcNow());
    if (!owner) throw AuthException(AuthError::InvalidUserToken, "The ID token is not valid. Get a new one.");
    // An expired token is still found and marked, which lets the client tell it from one that is
    // unknown.
    if (owner->expired) throw AuthException(AuthError::UserTokenExpired, "The ID token has expired. Get a new one.");
    if (!store_.Find(owner->uid)) throw AuthException(AuthError::UserNotFound, "There is no account for this token.");
    return owner->uid;
}

std::string LocalServer::Call(const std::string& sessionToken, const std::string& name,
                              const std::string& payloadText) {
    store_.Refresh();
    auto uid = store_.SessionOwner(sessionToken);
    // SessionAccount is not used here because it throws AuthException, while callers of this
    // method expect FunctionsException.
    if (!uid || !store_.Find(*uid))
        throw FunctionsException(FunctionsErrorCode::Unauthenticated,
                                 "The request does not have valid authentication credentials.");
    const CallableHandler* found = callables_.Find(name);
    if (!found) throw FunctionsException(FunctionsErrorCode::NotFound, "No callable function named '" + name + "'.");
    const CallableHandler handler = *found;  // a handler may end its own registration

    // Parsed only after the session and the name have passed, so a bad payload sent to an unknown
    // function reports NotFound.
    nlohmann::json payload;
    try {
        payload = nlohmann::json::parse(payloadText);
    } catch (const nlohmann::json::exception&) {
        throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The request payload is not valid JSON.");
    }
    try {
        // Turning the reply into text is inside the try as well, so a reply that cannot be written
        // as JSON ends as Internal.
        return handler(*uid, payload).dump();
    } catch (const FunctionsException&) {
        throw;
    } catch (const std::exception& e) {
        // The detail stays in the log; the caller sees only "INTERNAL". An AuthException from a
        // handler, such as a failed save in "deleteMyAccount", ends here too.
        Engine::Log::Error("[Backend] Function " + name + " failed: " + e.what());
        throw FunctionsException(FunctionsErrorCode::Internal, "INTERNAL");
    }
}

}  // namespace Backend
