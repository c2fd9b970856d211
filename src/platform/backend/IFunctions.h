#pragma once
// Callable backend functions as the game sees them: a name, one payload (a map, a list, a text,
// a number, a boolean or null) and one reply. The call carries the signed-in account's session;
// the function learns the caller from it. Failures throw FunctionsException with one of the
// codes 0 to 16 (Unauthenticated when nobody is signed in).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/async/Task.h"

namespace Backend {

class IFunctions {
public:
    virtual ~IFunctions() = default;
    // The reply's data; null when the function answered with nothing.
    virtual Async::Task<nlohmann::json> Call(std::string name, nlohmann::json payload) = 0;
};

}  // namespace Backend
