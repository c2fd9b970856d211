#pragma once
// The outcome of linking a credential to the signed-in account. AlreadyLinked means the
// credential (or its e-mail address) belongs to another account; UpdatedCredential, when
// present, signs in to that account.
#include <exception>
#include <optional>
#include <string>

#include "platform/backend/Credential.h"

namespace Pebblefen::Accounts {

enum class LinkCredentialStatus { Success = 0, AlreadyLinked = 1, Failure = 2 };

struct LinkCredentialResult {
    LinkCredentialStatus Status = LinkCredentialStatus::Success;
    std::optional<Backend::Credential> UpdatedCredential;  // only for AlreadyLinked
    std::string Reason;                                    // "Type: message; Type: message"
    std::exception_ptr Exception;                          // the error that was classified
};

}  // namespace Pebblefen::Accounts
