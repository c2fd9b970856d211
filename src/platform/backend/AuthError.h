#pragma once
// Error codes of sign-in operations, numbered as the sign-in SDK numbers them (only the values
// the account flows test for are relied on: 6, 8, 10 and 15 mean "this credential or address
// already belongs to another account").
#include <string>

namespace Backend {

enum class AuthError : int {
    None = 0,
    Failure = 1,
    InvalidCustomToken = 2,
    CustomTokenMismatch = 3,
    InvalidCredential = 4,
    UserDisabled = 5,
    AccountExistsWithDifferentCredentials = 6,
    OperationNotAllowed = 7,
    EmailAlreadyInUse = 8,
    RequiresRecentLogin = 9,
    CredentialAlreadyInUse = 10,
    InvalidEmail = 11,
    WrongPassword = 12,
    TooManyRequests = 13,
    UserNotFound = 14,
    ProviderAlreadyLinked = 15,
    NoSuchProvider = 16,
    InvalidUserToken = 17,
    UserTokenExpired = 18,
    NetworkRequestFailed = 19,
    NoSignedInUser = 24,
};

// The member's name ("EmailAlreadyInUse"); the number for a value without a name.
std::string ToString(AuthError code);

}  // namespace Backend
