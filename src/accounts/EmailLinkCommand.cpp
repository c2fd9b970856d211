/*
 * Carries a sign-in link from its request to its completion, keeping the pending address and the
 * last handled code in the preferences and the waiting code only in memory. HandleLink filters
 * incoming links, stores the code and signals; the receiver takes the code and passes it to
 * Complete. A code is marked handled only by the outcome of Complete, not by its arrival, so an
 * unfinished link can be opened again. Coroutines that write preferences after a wait first check
 * that this object still exists.
 */
#include "accounts/EmailLinkCommand.h"

#include <algorithm>
#include <string_view>

#include "accounts/IAccountSettings.h"
#include "accounts/ServerFunctions.h"
#include "core/AuthDiagnostics.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Accounts {

namespace {

std::string Described(const ServerError& error) { return Backend::ToString(error.Code) + ": " + error.Message; }

}  // namespace

EmailLinkCommand::EmailLinkCommand(std::shared_ptr<IDynamicLinkProvider> links, std::shared_ptr<ServerFunctions> server,
                                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IAccountSettings> settings,
                                   std::shared_ptr<Engine::Preferences> preferences,
                                   std::shared_ptr<Backend::IAuthentication> auth,
                                   std::shared_ptr<Core::AuthDiagnostics> diagnostics)
    : links_(std::move(links)),
      server_(std::move(server)),
      signals_(std::move(signals)),
      settings_(std::move(settings)),
      preferences_(std::move(preferences)),
      auth_(std::move(auth)),
      diagnostics_(std::move(diagnostics)) {}

// Both steps are needed: a launch link announced before this subscription is found in
// DeepLinkAbsoluteUrl, while one announced after it arrives through the handler.
void EmailLinkCommand::Initialize() {
    subscription_ = links_->OnDeepLink([this](const Uri& uri) { HandleLink(uri); });
    if (const auto& cold = links_->DeepLinkAbsoluteUrl()) HandleLink(*cold);
}

void EmailLinkCommand::Dispose() { subscription_.Reset(); }

void EmailLinkCommand::HandleLink(const Uri& uri) {
    if (uri.Scheme != DeepLinkScheme || uri.Host != DeepLinkHost) return;
    const auto code = GetQueryParameter(uri, "oobCode");
    // Only the most recently handled code is stored, so this comparison stops the same launch link
    // from being offered again at the next start.
    if (!code || code->empty() || *code == preferences_->GetString(HandledCodeKey)) return;
    if (!settings_->IsEmailLinkEnabled()) {
        Engine::Log::Warning("[EmailLink] Ignoring sign-in link, email linking is disabled");
        return;
    }
    Engine::Log::Info("[EmailLink] Received sign-in link");
    // Stored before the signal fires, so a receiver can take it at once. A newer link replaces a
    // code still waiting.
    pendingOobCode_ = *code;
    signals_->Fire(SignInLinkReceivedSignal{});
}

std::string EmailLinkCommand::PendingEmail() const { return preferences_->GetString(PendingEmailKey); }

void EmailLinkCommand::SetPendingEmail(const std::string& email) {
    preferences_->SetString(PendingEmailKey, email);
    preferences_->Save();
}

// Splits the query before decoding, so an escaped & or = inside a value does not cut it. For
// "?a=1&oobCode=x%2By" the ? is dropped, "a=1" does not match, and the next piece starts at 4 and
// gives "x+y". A matching name with nothing after = gives an empty string, not none.
std::optional<std::string> EmailLinkCommand::GetQueryParameter(const Uri& uri, const std::string& name) {
    std::string_view query = uri.Query;
    while (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::size_t start = 0;
    while (start <= query.size()) {
        // When no further & exists, find returns npos and min turns it into the end of the query,
        // so the last piece is examined too.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = query.substr(start, end - start);
        const auto eq = piece.find('=');
        // Pieces without =, or with nothing before it, are skipped.
        if (eq != std::string_view::npos && eq > 0 && PercentDecode(piece.substr(0, eq)) == name)
            return PercentDecode(piece.substr(eq + 1));
        if (end == query.size()) break;
        start = end + 1;
    }
    return std::nullopt;
}

void EmailLinkCommand::MarkHandled(const std::string& oobCode) {
    preferences_->SetString(HandledCodeKey, oobCode);
    preferences_->Save();
}

Async::Task<EmailLinkCommand::SendResult> EmailLinkCommand::SendLink(std::string email) {
    std::weak_ptr<int> alive = alive_;
    // The payload and the call are named before the wait: g++ 12 mishandles temporaries of an
    // awaited call's arguments.
    ServerFunctions::SendEmailLink payload{email};
    auto call = server_->TryCall<ServerFunctions::SendEmailLink>("sendEmailLink", std::move(payload));
    const auto sent = co_await std::move(call);
    if (sent.IsError()) {
        Engine::Log::Error("[EmailLink] Send failed " + Backend::ToString(sent.Error->Code) + " " +
                           sent.Error->Message);
        co_return SendResult{false, Described(*sent.Error)};
    }
    // The address returned by the backend is preferred and the typed one is the fallback. If this
    // object is gone the send still counts as successful, but nothing is remembered.
    if (!alive.expired()) SetPendingEmail(sent.Result.email.empty() ? email : sent.Result.email);
    co_return SendResult{true, {}};
}

Async::Task<EmailLinkCommand::CompleteResult> EmailLinkCommand::Complete(std::string email, std::string oobCode) {
    std::weak_ptr<int> alive = alive_;
    ServerFunctions::CompleteEmailLink payload{email, oobCode};
    auto call = server_->TryCall<ServerFunctions::CompleteEmailLinkResult>("completeEmailLink", std::move(payload));
    const auto reply = co_await std::move(call);
    CompleteResult result;
    if (reply.IsError()) {
        const auto code = reply.Error->Code;
        Engine::Log::Error("[EmailLink] Complete failed " + Backend::ToString(code) + " " + reply.Error->Message);
        // Only these two codes mean the link itself is refused, so it is marked handled. After any
        // other error the code stays unmarked and can be tried again.
        result.InvalidLink = code == Backend::FunctionsErrorCode::InvalidArgument ||
                             code == Backend::FunctionsErrorCode::FailedPrecondition;
        if (result.InvalidLink && !alive.expired()) MarkHandled(oobCode);
        result.Reason = Described(*reply.Error);
        co_return result;
    }
    const auto& status = reply.Result.status;
    if (status == ServerFunctions::CompleteEmailLinkResult::Linked) {
        if (!alive.expired()) {
            MarkHandled(oobCode);
            SetPendingEmail("");
        }
        result.Status = CompleteStatus::Linked;
    } else if (status == ServerFunctions::CompleteEmailLinkResult::AlreadyLinked && !reply.Result.customToken.empty()) {
        if (!alive.expired()) {
            MarkHandled(oobCode);
            SetPendingEmail("");
        }
        result.Status = CompleteStatus::AlreadyLinked;
        result.CustomToken = reply.Result.customToken;
    } else {
        result.Reason = "Unexpected status " + status;
    }
    co_return result;
}

Async::Task<bool> EmailLinkCommand::SignInWithCustomToken(std::string customToken) {
    // A std::exception from the sign-in becomes false, so the caller handles a plain result.
    try {
        const auto user = co_await auth_->SignInWithCustomToken(std::move(customToken));
        Engine::Log::Info("[EmailLink] Signed in as " + user.UserId);
        co_return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[EmailLink] Custom token sign-in failed ") + e.what());
    }
    co_return false;
}

Async::Task<EmailLinkCommand::SendResult> EmailLinkCommand::DeleteAccount() {
    // Marked before the request, so the mark is already in place when SignOut runs below.
    diagnostics_->MarkIntentionalSignOut();
    auto call =
        server_->TryCall<ServerFunctions::DeleteMyAccount>("deleteMyAccount", ServerFunctions::DeleteMyAccount{});
    const auto reply = co_await std::move(call);
    // A refused deletion returns here, before SignOut, so this method leaves the player signed in.
    if (reply.IsError()) co_return SendResult{false, Described(*reply.Error)};
    auth_->SignOut();
    co_return SendResult{true, {}};
}

}  // namespace Pebblefen::Accounts
