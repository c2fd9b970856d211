#pragma once
// The errors that backend operations fail with.
//
//   AuthException         a sign-in operation failed; ErrorCode() is an AuthError number
//   AccountLinkException  linking failed because the credential belongs to another account; may
//                         carry an updated credential that signs in to that account
//   FunctionsException    a callable function failed; Code() is a FunctionsErrorCode
//   AggregateException    several failures at once (wraps others, has no cause of its own)
//
// An error may carry the error that caused it (Inner()); InnerOf also understands errors thrown
// with std::throw_with_nested, so code that walks causes works for both.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/AuthError.h"
#include "platform/backend/Credential.h"
#include "platform/backend/FunctionsErrorCode.h"

namespace Backend {

class BackendException : public std::runtime_error {
public:
    explicit BackendException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& Inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class AuthException : public BackendException {
public:
    AuthException(AuthError code, const std::string& message, std::exception_ptr inner = nullptr)
        : BackendException(message, std::move(inner)), code_(static_cast<int>(code)) {}
    int ErrorCode() const { return code_; }
    AuthError Error() const { return static_cast<AuthError>(code_); }

private:
    int code_;
};

class AccountLinkException : public AuthException {
public:
    AccountLinkException(AuthError code, const std::string& message, std::optional<Credential> updatedCredential)
        : AuthException(code, message), updated_(std::move(updatedCredential)) {}
    // A credential that signs in to the account that already owns the linked identity.
    const std::optional<Credential>& UpdatedCredential() const { return updated_; }

private:
    std::optional<Credential> updated_;
};

class FunctionsException : public BackendException {
public:
    FunctionsException(FunctionsErrorCode code, const std::string& message, std::exception_ptr inner = nullptr)
        : BackendException(message, std::move(inner)), code_(code) {}
    FunctionsErrorCode Code() const { return code_; }

private:
    FunctionsErrorCode code_;
};

class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner)
        : std::runtime_error("One or more errors occurred."), inner_(std::move(inner)) {}
    const std::vector<std::exception_ptr>& InnerExceptions() const { return inner_; }

private:
    std::vector<std::exception_ptr> inner_;
};

// The error that caused `error`: BackendException::Inner, or the nested error of one thrown with
// std::throw_with_nested; null when there is none.
std::exception_ptr InnerOf(const std::exception& error);

}  // namespace Backend
