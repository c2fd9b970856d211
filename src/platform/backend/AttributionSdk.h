#pragma once
// The install-attribution SDK stand-in: the game starts it with its app key, sends milestone
// events and revenue, reads the device id and hears about the link an install came from. Every
// call is written as one line of <data>/backend/attribution-calls.jsonl:
//
//   {"call": "start", "keyGiven": true, "secretGiven": true, "ok": true}
//   {"call": "setCustomUserId", "userId": "u1"}
//   {"call": "event", "started": true, "name": "ZoneUnlock", "attributes": {"WorldId": "2"}}
//   {"call": "revenue", "started": true, "name": "__iap__", "currency": "USD", "amount": 4.99,
//    "attributes": {}}
//   {"call": "inAppPurchase", "started": true, "productId": "gems_1", "currency": "USD",
//    "amount": 4.99, "transactionId": "t-1", "restored": false}
//   {"call": "adRevenue", "started": true, "platform": "AppLovin", "currency": "USD", "amount": 0.6}
//   {"call": "link", "url": "https://...", "deferred": true, "parameters": {...}}
//
// Keys are never written: a line says only whether one was given. Calls before a successful
// Start are recorded with "started": false and go no further, as with the real service. A
// revenue that is not a finite number of at least 0 is refused (recorded with "error").
// Outcomes come from backend/sdk-config.json (SdkConfig.h); tests change Config() directly.
// Main thread only; the link handler is called on it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backend/SdkCallLog.h"
#include "platform/backend/SdkConfig.h"
#include "platform/di/Deps.h"

namespace Engine {
class AppFiles;
}

namespace Backend {

class AttributionSdk {
public:
    using Deps = Di::Deps<Engine::AppFiles>;
    using Attributes = std::map<std::string, std::string>;

    static constexpr const char* kCallsFile = "backend/attribution-calls.jsonl";
    static constexpr const char* kDeviceIdFile = "backend/attribution-device-id";

    // The attribution of the install or of an opening link.
    struct Link {
        std::string url;
        bool deferred = false;  // the link the install came from, rather than one that opened the app
        Attributes parameters;
    };
    using LinkHandler = std::function<void(const Link&)>;

    // Outcomes from "backend/sdk-config.json" in the files folder and the environment.
    explicit AttributionSdk(std::shared_ptr<Engine::AppFiles> files);
    AttributionSdk(std::shared_ptr<Engine::AppFiles> files, SdkConfig config);
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    // Starts the SDK with the app's key (and secret, when the service gives one). False, with
    // LastError telling why, for an empty key, a key other than the expected one, or a failure
    // set in the config. Starting again once started changes nothing and returns true. After a
    // start the configured link, if any, goes to the link handler.
    bool Start(std::string_view apiKey, std::string_view secret = {});
    bool IsStarted() const { return started_; }
    const std::string& LastError() const { return lastError_; }

    void SetCustomUserId(std::string_view userId);
    void Event(std::string_view name, const Attributes& attributes = {});
    // A revenue event of the game's own name. False when refused (not started, bad amount).
    bool Revenue(std::string_view name, std::string_view currency, double amount, const Attributes& attributes = {});
    bool InAppPurchase(std::string_view productId, std::string_view currency, double amount,
                       std::string_view transactionId, bool restored);
    bool AdRevenue(std::string_view platform, std::string_view currency, double amount);

    // This installation's id at the service: the config's "deviceId", else 32 lower-case hex
    // digits made once and kept in backend/attribution-device-id.
    const std::string& DeviceId();

    // The handler of install and opening links. A link that arrived before a handler was set
    // goes to it at once.
    void SetLinkHandler(LinkHandler handler);
    // Test hook: a link arrives now (held until the SDK is started and a handler is set).
    void DeliverLink(Link link);

    SdkConfig& Config() { return config_; }
    const SdkCallLog& Calls() const { return calls_; }

private:
    bool RevenueAllowed(double amount, nlohmann::ordered_json& line);
    void DeliverPending();

    std::shared_ptr<Engine::AppFiles> files_;
    SdkConfig config_;
    SdkCallLog calls_;
    bool started_ = false;
    std::string lastError_;
    std::string deviceId_;
    LinkHandler linkHandler_;
    std::vector<Link> pendingLinks_;
};

}  // namespace Backend
