#pragma once
// The outcome of ServerFunctions::TryCall: the reply, or the error the call failed with.
#include <optional>
#include <string>

#include "platform/backend/FunctionsErrorCode.h"

namespace Pebblefen::Accounts {

struct ServerError {
    Backend::FunctionsErrorCode Code = Backend::FunctionsErrorCode::None;
    std::string Message;
};

template <class T>
struct ServerResponse {
    T Result{};                        // the reply; T's default when the call failed
    std::optional<ServerError> Error;  // absent on success

    // An error with the code None (0) is present but is not an error.
    bool IsError() const { return Error.has_value() && static_cast<int>(Error->Code) > 0; }
};

}  // namespace Pebblefen::Accounts
