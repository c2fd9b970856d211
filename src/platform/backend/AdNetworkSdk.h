#pragma once
// The ad network SDK stand-in, as far as the game's start-up reaches it: the privacy flags and
// the user id it is given once consent is recorded. Every call is one line of
// <data>/backend/ad-network-calls.jsonl:
//
//   {"call": "setHasUserConsent", "value": true}
//   {"call": "setDoNotSell", "value": true}
//   {"call": "setUserId", "userId": "8f3c..."}
//
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/SdkCallLog.h"
#include "platform/di/Deps.h"

namespace Engine {
class AppFiles;
}

namespace Backend {

class AdNetworkSdk {
public:
    using Deps = Di::Deps<Engine::AppFiles>;
    static constexpr const char* kCallsFile = "backend/ad-network-calls.jsonl";

    explicit AdNetworkSdk(std::shared_ptr<Engine::AppFiles> files);

    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    void SetUserId(std::string_view userId);

    bool HasUserConsent() const { return consent_; }
    bool DoNotSell() const { return doNotSell_; }
    const std::string& UserId() const { return userId_; }
    const SdkCallLog& Calls() const { return calls_; }

private:
    SdkCallLog calls_;
    bool consent_ = false;
    bool doNotSell_ = false;
    std::string userId_;
};

}  // namespace Backend
