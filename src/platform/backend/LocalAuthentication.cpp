#include "platform/backend/LocalAuthentication.h"

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/LocalServer.h"
#include "platform/backend/StoredBody.h"
#include "platform/base/Log.h"

namespace Backend {

namespace {

using nlohmann::json;

constexpr int SessionFileVersion = 1;

json ToJson(const User& user) {
    json providers = json::array();
    for (const auto& p : user.ProviderData)
        providers.push_back(
            {{"providerId", p.ProviderId}, {"uid", p.Uid}, {"email", p.Email}, {"displayName", p.DisplayName}});
    return {{"uid", user.UserId},
            {"displayName", user.DisplayName},
            {"email", user.Email},
            {"anonymous", user.IsAnonymous},
            {"providers", providers}};
}

User UserFrom(const json& j) {
    User user;
    user.UserId = j.at("uid").get<std::string>();
    user.DisplayName = j.value("displayName", "");
    user.Email = j.value("email", "");
    user.IsAnonymous = j.value("anonymous", true);
    for (const auto& p : j.value("providers", json::array()))
        user.ProviderData.push_back({p.at("providerId").get<std::string>(), p.value("uid", ""), p.value("email", ""),
                                     p.value("displayName", "")});
    return user;
}

}  // namespace

LocalAuthentication::LocalAuthentication(LocalServer& server, Async::Scheduler& scheduler, const Engine::IClock& clock,
                                         const BackendConfig& config, std::filesystem::path sessionFile,
                                         SkippedBodies* skipped)
    : server_(server), scheduler_(scheduler), clock_(clock), config_(config), file_(std::move(sessionFile), skipped) {
    Restore();
}

LocalAuthentication::~LocalAuthentication() = default;

void LocalAuthentication::Restore() {
    auto read = [this](const std::string& text) {
        user_.reset();
        token_.clear();
        try {
            const json doc = StoredBody::Parse(text);
            if (doc.value("version", 0) != SessionFileVersion) throw std::runtime_error("unknown version");
            User user = UserFrom(doc.at("user"));
            std::string token = doc.at("token").get<std::string>();
            if (user.UserId.empty() || token.empty()) throw std::runtime_error("no account in it");
            user_ = std::move(user);
            token_ = std::move(token);
        } catch (const json::exception&) {
            throw std::runtime_error("malformed session file");  // never echo the file: it holds the token
        }
    };
    if (!file_.Read(read, "Stored sign-in")) {
        user_.reset();
        token_.clear();
    }
}

void LocalAuthentication::Persist() {
    try {
        if (!user_) {
            file_.Remove();
            return;
        }
        const json doc = {{"version", SessionFileVersion}, {"token", token_}, {"user", ToJson(*user_)}};
        const std::string text = doc.dump(2);
        StoredBody::CheckWritten(text);
        file_.Write(text);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Backend] Sign-in could not be kept for the next launch: ") + e.what());
    }
}

Async::Task<void> LocalAuthentication::Network(std::string operation) {
    const OperationBehaviour behaviour = config_.Operation(operation);
    std::weak_ptr<int> alive = alive_;
    co_await scheduler_.Delay(behaviour.delaySeconds);
    if (alive.expired()) throw AuthException(AuthError::NetworkRequestFailed, "The backend has shut down.");
    if (!behaviour.failure.empty()) {
        const auto code =
            behaviour.code >= 0 ? static_cast<AuthError>(behaviour.code) : AuthError::NetworkRequestFailed;
        throw AuthException(code, behaviour.failure);
    }
}

const std::string& LocalAuthentication::RequireSession() const {
    if (!user_) throw AuthException(AuthError::NoSignedInUser, "There is no signed-in user.");
    return token_;
}

void LocalAuthentication::Adopt(SignedInSession session) {
    const bool changed = !user_ || user_->UserId != session.user.UserId;
    // The account signed in before is left behind: its session ends on the server too.
    if (!token_.empty() && token_ != session.token) EndServerSession(token_);
    user_ = std::move(session.user);
    token_ = std::move(session.token);
    Persist();
    if (changed) listeners_.Notify();
}

void LocalAuthentication::Update(const std::string& forToken, User user) {
    if (forToken != token_) return;  // signed out or switched while the operation ran
    user_ = std::move(user);
    Persist();
}

void LocalAuthentication::Forget() {
    const bool was = user_.has_value();
    user_.reset();
    token_.clear();
    idToken_.reset();
    Persist();
    if (was) listeners_.Notify();
}

Async::Task<User> LocalAuthentication::SignInAnonymously() {
    co_await Network(Operations::SignInAnonymously);
    Adopt(server_.SignInAnonymously());
    co_return *user_;
}

Async::Task<User> LocalAuthentication::SignInWithCredential(Credential credential) {
    co_await Network(Operations::SignInWithCredential);
    Adopt(server_.SignInWithCredential(credential));
    co_return *user_;
}

Async::Task<User> LocalAuthentication::SignInWithCustomToken(std::string customToken) {
    co_await Network(Operations::SignInWithCustomToken);
    Adopt(server_.SignInWithCustomToken(customToken));
    co_return *user_;
}

Async::Task<User> LocalAuthentication::LinkWithCredential(Credential credential) {
    const std::string token = RequireSession();
    co_await Network(Operations::Link);
    User user = server_.Link(token, credential);
    Update(token, user);
    co_return user;
}

Async::Task<User> LocalAuthentication::Unlink(std::string providerId) {
    const std::string token = RequireSession();
    co_await Network(Operations::Unlink);
    User user = server_.Unlink(token, providerId);
    Update(token, user);
    co_return user;
}

namespace {
// The server's answers that end a session for good, as opposed to a failed request.
bool SessionGone(AuthError error) {
    return error == AuthError::InvalidUserToken || error == AuthError::UserNotFound ||
           error == AuthError::UserTokenExpired;
}
}  // namespace

void LocalAuthentication::SessionFailed(const std::string& token, const AuthException& error) {
    if (SessionGone(error.Error()) && token == token_) {
        Engine::Log::Warning(std::string("[Backend] The server no longer knows this sign-in, signing out: ") +
                             error.what());
        Forget();
    }
    throw;  // called inside the handler of `error`
}

Async::Task<void> LocalAuthentication::Reload() {
    const std::string token = RequireSession();
    co_await Network(Operations::Reload);
    User user;
    try {
        user = server_.Lookup(token);
    } catch (const AuthException& e) {
        SessionFailed(token, e);
    }
    Update(token, std::move(user));
}

Async::Task<std::string> LocalAuthentication::GetIdToken(bool forceRefresh) {
    const std::string token = RequireSession();
    if (!forceRefresh && idToken_ && idToken_->session == token &&
        clock_.UtcNow() + IdTokenRenewalMargin < idToken_->expires)
        co_return idToken_->token;
    co_await Network(Operations::GetIdToken);
    IdToken issued;
    try {
        issued = server_.IssueIdToken(token);
    } catch (const AuthException& e) {
        SessionFailed(token, e);
    }
    if (token == token_) idToken_ = KeptIdToken{token, issued.token, issued.expires};
    co_return issued.token;
}

Async::Task<void> LocalAuthentication::Reauthenticate(Credential credential) {
    const std::string token = RequireSession();
    co_await Network(Operations::Reauthenticate);
    server_.Reauthenticate(token, credential);
}

Async::Task<void> LocalAuthentication::DeleteUser() {
    const std::string token = RequireSession();
    co_await Network(Operations::Delete);
    server_.DeleteAccount(token);
    if (token == token_) Forget();
}

void LocalAuthentication::SignOut() {
    if (!token_.empty()) EndServerSession(token_);
    Forget();
}

void LocalAuthentication::EndServerSession(const std::string& token) {
    try {
        server_.SignOut(token);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[Backend] Session could not be ended on the server: ") + e.what());
    }
}

AuthStateSubscription LocalAuthentication::OnStateChanged(std::function<void()> listener) {
    return listeners_.Add(std::move(listener));
}

}  // namespace Backend
