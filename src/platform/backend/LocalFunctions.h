#pragma once
// The callable-functions client of the local backend: the payload travels to the server as JSON
// text with the current session token, after the wait or failure that the backend settings give
// the "call" operation, then the failure the settings give that function (an injected failure has
// the code Unavailable unless one is set).
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/backend/IFunctions.h"

namespace Async {
class Scheduler;
}

namespace Backend {

class LocalServer;
class LocalAuthentication;
struct BackendConfig;

class LocalFunctions final : public IFunctions {
public:
    LocalFunctions(LocalServer& server, const LocalAuthentication& auth, Async::Scheduler& scheduler,
                   const BackendConfig& config);
    ~LocalFunctions() override;
    LocalFunctions(const LocalFunctions&) = delete;
    LocalFunctions& operator=(const LocalFunctions&) = delete;

    Async::Task<nlohmann::json> Call(std::string name, nlohmann::json payload) override;

private:
    LocalServer& server_;
    const LocalAuthentication& auth_;
    Async::Scheduler& scheduler_;
    const BackendConfig& config_;
    std::map<std::string, int> failedCalls_;  // by function: the calls the settings made fail so far
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Backend
