/*
 * Carries a callable's payload to the LocalServer as JSON text and parses the text that comes
 * back. Before the server is reached, a call passes the wait, the shut-down check, the failure set
 * for all calls and the failure set for its function, in that order.
 */
#include "platform/backend/LocalFunctions.h"

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalServer.h"

namespace Backend {

LocalFunctions::LocalFunctions(LocalServer& server, const LocalAuthentication& auth, Async::Scheduler& scheduler,
                               const BackendConfig& config)
    : server_(server), auth_(auth), scheduler_(scheduler), config_(config) {}

LocalFunctions::~LocalFunctions() = default;

Async::Task<nlohmann::json> LocalFunctions::Call(std::string name, nlohmann::json payload) {
    std::string request = payload.dump();  // what travels: text, as over a network
    const OperationBehaviour behaviour = config_.Operation(Operations::Call);
    // Held in the coroutine's frame, since members may not be read after the wait until this has
    // been checked.
    std::weak_ptr<int> alive = alive_;
    co_await scheduler_.Delay(behaviour.delaySeconds);
    if (alive.expired()) throw FunctionsException(FunctionsErrorCode::Unavailable, "The backend has shut down.");
    if (!behaviour.failure.empty()) {
        const auto code =
            behaviour.code >= 0 ? static_cast<FunctionsErrorCode>(behaviour.code) : FunctionsErrorCode::Unavailable;
        throw FunctionsException(code, behaviour.failure);
    }
    if (auto it = config_.functions.find(name); it != config_.functions.end() && !it->second.failure.empty()) {
        const FunctionBehaviour& function = it->second;
        // Starts at 0 for a new name. With times = 2 the first two calls see 0 and 1 and fail, and
        // the third sees 2 and goes to the server; times = 0 fails every call.
        int& failed = failedCalls_[name];
        if (function.times == 0 || failed < function.times) {
            ++failed;
            const auto code =
                function.code >= 0 ? static_cast<FunctionsErrorCode>(function.code) : FunctionsErrorCode::Unavailable;
            throw FunctionsException(code, function.failure);
        }
    }
    // The session token is read after the wait, so a sign-in or sign-out during it counts.
    const std::string reply = server_.Call(auth_.SessionToken(), name, request);
    co_return nlohmann::json::parse(reply);
}

}  // namespace Backend
