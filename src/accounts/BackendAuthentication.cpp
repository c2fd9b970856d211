/*
 * Both coroutines await the backend inside a try, keep what it throws in an exception_ptr and turn
 * it into a result once the try has ended. Authenticate logs the error and answers false.
 * TryLinkCredential hands it to ClassifyLinkException, which flattens the error tree, looks at
 * each error on its own and lets a single sign of a credential in use elsewhere decide the status.
 * The helpers at the top name the errors for Reason and walk the tree.
 */
#include "accounts/BackendAuthentication.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/async/Chain.h"
#include "platform/backend/AuthError.h"
#include "platform/backend/BackendErrors.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"

namespace Pebblefen::Accounts {

namespace {

// The class name without namespaces ("AccountLinkException"), also for an error thrown with
// std::throw_with_nested, whose own type only wraps the thrown one.
std::string ErrorTypeName(const std::exception& e) {
    // "std::_Nested_exception<Backend::AuthException>" loses the wrapper and its closing bracket,
    // then the namespace, which leaves "AuthException".
    std::string name = Engine::Demangle(typeid(e).name());
    constexpr std::string_view wrapper = "std::_Nested_exception<";
    if (name.rfind(wrapper, 0) == 0 && name.back() == '>')
        name = name.substr(wrapper.size(), name.size() - wrapper.size() - 1);
    // A name that still holds a '<' stays whole, since its last "::" may lie inside the template
    // arguments.
    if (name.find('<') == std::string::npos)
        if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ErrorTypeName(e) + ": " + e.what();
    } catch (...) {
        return "unknown error";
    }
}

// An aggregate of A (caused by B) and C gives A, B, C. The null test has to come first, because
// rethrowing a null exception_ptr is undefined; a null error simply adds nothing.
void AppendFlattened(const std::exception_ptr& error, std::vector<std::exception_ptr>& out) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const Backend::AggregateException& aggregate) {
        for (const auto& inner : aggregate.InnerExceptions()) AppendFlattened(inner, out);
    } catch (const std::exception& e) {
        out.push_back(error);
        AppendFlattened(Backend::InnerOf(e), out);
    } catch (...) {
        out.push_back(error);
    }
}

}  // namespace

BackendAuthentication::BackendAuthentication(std::shared_ptr<Backend::IAuthentication> auth) : auth_(std::move(auth)) {
    if (!auth_) throw std::invalid_argument("FirebaseAuthentication needs the backend's sign-in");
}

Async::Task<bool> BackendAuthentication::Authenticate(Backend::Credential credential) {
    std::optional<Backend::User> user;
    std::exception_ptr failure;
    try {
        user = co_await auth_->SignInWithCredential(std::move(credential));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            // Handlers are tried in order, so the cancelled case stands ahead of std::exception to
            // get its own log text.
            std::rethrow_exception(failure);
        } catch (const Async::CancelledError&) {
            Engine::Log::Error("SignInAndRetrieveDataWithCredentialAsync was canceled.");
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("SignInAndRetrieveDataWithCredentialAsync encountered an error: ") +
                               e.what());
        } catch (...) {
            Engine::Log::Error("SignInAndRetrieveDataWithCredentialAsync encountered an error: unknown error");
        }
        co_return false;
    }
    Engine::Log::Info("User signed in successfully: " + user->DisplayName + " (" + user->UserId + ")");
    co_return true;
}

Async::Task<LinkCredentialResult> BackendAuthentication::TryLinkCredential(Backend::Credential credential) {
    // Without a signed-in user there is nothing to link to, so the backend is not asked and the
    // result carries no exception.
    if (!auth_->CurrentUser())
        co_return LinkCredentialResult{LinkCredentialStatus::Failure, std::nullopt, "NoCurrentUser", nullptr};
    std::optional<Backend::User> user;
    std::exception_ptr failure;
    try {
        user = co_await auth_->LinkWithCredential(std::move(credential));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) co_return ClassifyLinkException(failure);
    Engine::Log::Info("Credentials successfully linked to Firebase user: " + user->DisplayName + " (" + user->UserId +
                      ")");
    co_return LinkCredentialResult{LinkCredentialStatus::Success, std::nullopt, {}, nullptr};
}

// A null error flattens to an empty list, so it ends as a Failure with an empty Reason.
LinkCredentialResult BackendAuthentication::ClassifyLinkException(const std::exception_ptr& error) {
    std::string reasons;
    bool alreadyLinked = false;
    std::optional<Backend::Credential> updated;
    for (const auto& e : Flatten(error)) {
        if (!reasons.empty()) reasons += "; ";
        reasons += Describe(e);
        try {
            // An AccountLinkException counts as already linked whatever its code, while an
            // AuthException counts only by its code. Other errors add to the reasons and leave the
            // verdict alone.
            std::rethrow_exception(e);
        } catch (const Backend::AccountLinkException& link) {
            alreadyLinked = true;
            // With several link errors the last valid credential wins; an invalid one does not
            // replace an earlier find.
            if (link.UpdatedCredential() && link.UpdatedCredential()->IsValid()) updated = link.UpdatedCredential();
        } catch (const Backend::AuthException& auth) {
            if (IsAlreadyLinkedError(auth.ErrorCode())) alreadyLinked = true;
        } catch (...) {
        }
    }
    LinkCredentialResult result;
    result.Reason = reasons;
    // The error is kept as it came, with its aggregates and causes, while Reason lists the
    // flattened errors joined by "; ".
    result.Exception = error;
    if (alreadyLinked) {
        Engine::Log::Info("LinkWithCredentialAsync - credential already in use by another account: " + reasons);
        result.Status = LinkCredentialStatus::AlreadyLinked;
        result.UpdatedCredential = std::move(updated);
    } else {
        Engine::Log::Error("LinkError " + (error ? Describe(error) : std::string("(no error)")));
        result.Status = LinkCredentialStatus::Failure;
    }
    return result;
}

std::vector<std::exception_ptr> BackendAuthentication::Flatten(const std::exception_ptr& error) {
    std::vector<std::exception_ptr> out;
    AppendFlattened(error, out);
    return out;
}

bool BackendAuthentication::IsAlreadyLinkedError(int code) {
    using Backend::AuthError;
    // Any other code falls to default, so it leaves the link a plain failure unless another error
    // in the same tree says otherwise.
    switch (static_cast<AuthError>(code)) {
        case AuthError::AccountExistsWithDifferentCredentials:
        case AuthError::EmailAlreadyInUse:
        case AuthError::CredentialAlreadyInUse:
        case AuthError::ProviderAlreadyLinked: return true;
        default: return false;
    }
}

}  // namespace Pebblefen::Accounts
