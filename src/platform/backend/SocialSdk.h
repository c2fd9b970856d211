#pragma once
// The social SDK stand-in: start-up with the app's id, app activation, app links and app
// events. Every call is written as one line of <data>/backend/social-calls.jsonl:
//
//   {"call": "init", "appIdGiven": true, "ok": true}
//   {"call": "activateApp", "initialized": true}
//   {"call": "getAppLink", "url": ""}          {"call": "fetchDeferredAppLink", "url": "..."}
//   {"call": "logAppEvent", "initialized": true, "name": "Tutorial", "amount": 2.5,
//    "parameters": {"step": "3"}}                (no "amount" when none is given)
//   {"call": "logPurchase", "initialized": true, "amount": 4.99, "currency": "USD", "parameters": {}}
//
// The app id is never written. Calls before a successful Init are recorded with
// "initialized": false and go no further. Outcomes and links come from backend/sdk-config.json
// (SdkConfig.h); tests change Config() directly. Answers and `done` run at once, on the
// caller's (main) thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/SdkCallLog.h"
#include "platform/backend/SdkConfig.h"
#include "platform/di/Deps.h"

namespace Engine {
class AppFiles;
}

namespace Backend {

class SocialSdk {
public:
    using Deps = Di::Deps<Engine::AppFiles>;
    using Parameters = std::map<std::string, std::string>;

    static constexpr const char* kCallsFile = "backend/social-calls.jsonl";

    // Outcomes from "backend/sdk-config.json" in the files folder and the environment.
    explicit SocialSdk(std::shared_ptr<Engine::AppFiles> files);
    SocialSdk(std::shared_ptr<Engine::AppFiles> files, SdkConfig config);
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    // Tries to start with the app's id; `done` runs once it has tried (IsInitialized and
    // LastError tell how it went). It fails for an empty id, an id other than the expected one,
    // or a failure set in the config. Once initialised, later calls only run `done`.
    void Init(std::string_view appId, const std::function<void()>& done = {});
    bool IsInitialized() const { return initialized_; }
    const std::string& LastError() const { return lastError_; }

    void ActivateApp();
    // The link the app was opened from, and the one the install came from; empty for none (and
    // before Init).
    void GetAppLink(const std::function<void(std::string url)>& answer);
    void FetchDeferredAppLink(const std::function<void(std::string url)>& answer);
    void LogAppEvent(std::string_view name, std::optional<float> amount, const Parameters& parameters = {});
    void LogPurchase(float amount, std::string_view currency, const Parameters& parameters = {});

    SdkConfig& Config() { return config_; }
    const SdkCallLog& Calls() const { return calls_; }

private:
    void Answer(const char* call, const std::string& url, const std::function<void(std::string)>& answer);

    SdkConfig config_;
    SdkCallLog calls_;
    bool initialized_ = false;
    std::string lastError_;
};

}  // namespace Backend
