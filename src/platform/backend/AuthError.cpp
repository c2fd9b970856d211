/*
 * Maps each named sign-in error code to its enumerator's name, and falls back to the number for
 * the rest.
 */
#include "platform/backend/AuthError.h"

namespace Backend {

std::string ToString(AuthError code) {
    // There is no default case, so a compiler that checks enum switches can warn when a new code
    // is added without a name here. The strings are typed by hand and have to be changed together
    // with the enumerators.
    switch (code) {
        case AuthError::None: return "None";
        case AuthError::Failure: return "Failure";
        case AuthError::InvalidCustomToken: return "InvalidCustomToken";
        case AuthError::CustomTokenMismatch: return "CustomTokenMismatch";
        case AuthError::InvalidCredential: return "InvalidCredential";
        case AuthError::UserDisabled: return "UserDisabled";
        case AuthError::AccountExistsWithDifferentCredentials: return "AccountExistsWithDifferentCredentials";
        case AuthError::OperationNotAllowed: return "OperationNotAllowed";
        case AuthError::EmailAlreadyInUse: return "EmailAlreadyInUse";
        case AuthError::RequiresRecentLogin: return "RequiresRecentLogin";
        case AuthError::CredentialAlreadyInUse: return "CredentialAlreadyInUse";
        case AuthError::InvalidEmail: return "InvalidEmail";
        case AuthError::WrongPassword: return "WrongPassword";
        case AuthError::TooManyRequests: return "TooManyRequests";
        case AuthError::UserNotFound: return "UserNotFound";
        case AuthError::ProviderAlreadyLinked: return "ProviderAlreadyLinked";
        case AuthError::NoSuchProvider: return "NoSuchProvider";
        case AuthError::InvalidUserToken: return "InvalidUserToken";
        case AuthError::UserTokenExpired: return "UserTokenExpired";
        case AuthError::NetworkRequestFailed: return "NetworkRequestFailed";
        case AuthError::NoSignedInUser: return "NoSignedInUser";
    }
    // The enum has int beneath it, so a cast can produce a value that no case matches. The named
    // codes jump from 19 to 24, so 21, for example, comes out as "21".
    return std::to_string(static_cast<int>(code));
}

}  // namespace Backend
