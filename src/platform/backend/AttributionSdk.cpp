/*
 * Records each attribution call as a JSON line and plays out the start result and install link
 * that the config sets. A successful start makes valid revenue calls return true and lets links
 * through. Links wait in a pending list until the SDK is started and a handler is set, whichever
 * comes last. The device id is looked up on request and then held in memory.
 */
#include "platform/backend/AttributionSdk.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/RandomId.h"
#include "platform/engine/AppFiles.h"

namespace Backend {
namespace {
using Json = nlohmann::ordered_json;

// Starts from an explicit object so that an empty map is written as {} and not as null.
Json ToJson(const AttributionSdk::Attributes& attributes) {
    Json out = Json::object();
    for (const auto& [name, value] : attributes) out[name] = value;
    return out;
}

}  // namespace

// The pointer is copied, not moved, because the second argument also reads it and the order in
// which arguments are evaluated is not fixed.
AttributionSdk::AttributionSdk(std::shared_ptr<Engine::AppFiles> files)
    : AttributionSdk(files, SdkConfig::Load(files->Resolve(std::string("backend/") + SdkConfig::FileName))) {}

// The call log is built from the files_ member, as the parameter has been moved from by then; this
// relies on files_ being declared before calls_.
AttributionSdk::AttributionSdk(std::shared_ptr<Engine::AppFiles> files, SdkConfig config)
    : files_(std::move(files)), config_(std::move(config)), calls_(files_, kCallsFile) {}

bool AttributionSdk::Start(std::string_view apiKey, std::string_view secret) {
    Json line{{"call", "start"}, {"keyGiven", !apiKey.empty()}, {"secretGiven", !secret.empty()}};
    if (started_) {
        line["ok"] = true;
        line["alreadyStarted"] = true;
        calls_.Append(line);
        return true;
    }
    // Exactly one branch sets lastError_. The last one copies the configured failure, whose empty
    // value means success, so a retry that works also clears the earlier error. With no expected
    // key configured, any non-empty key passes.
    if (apiKey.empty())
        lastError_ = "no app key";
    else if (!config_.attribution.expectedApiKey.empty() && apiKey != config_.attribution.expectedApiKey)
        lastError_ = "invalid app key";
    else
        lastError_ = config_.attribution.startFailure;
    started_ = lastError_.empty();
    line["ok"] = started_;
    if (!started_) line["error"] = lastError_;
    calls_.Append(line);
    if (!started_) {
        Engine::Log::Write(apiKey.empty() ? Engine::LogLevel::Info : Engine::LogLevel::Warning,
                           "[AttributionSdk] Start failed: " + lastError_);
        return false;
    }
    const auto& link = config_.attribution.link;
    // Queued once per object at most, because a later start returns early above.
    if (!link.url.empty()) pendingLinks_.push_back({link.url, link.deferred, link.parameters});
    DeliverPending();
    return true;
}

void AttributionSdk::SetCustomUserId(std::string_view userId) {
    calls_.Append(Json{{"call", "setCustomUserId"}, {"userId", std::string(userId)}});
}

void AttributionSdk::Event(std::string_view name, const Attributes& attributes) {
    calls_.Append(Json{
        {"call", "event"}, {"started", started_}, {"name", std::string(name)}, {"attributes", ToJson(attributes)}});
}

// Adds its fields before the caller adds its own, so "started" and "error" follow "call" in the
// ordered JSON. The caller logs the line whatever the result. An amount of 0 passes; -0.01, NaN
// and infinity get an error even when the SDK is not started.
bool AttributionSdk::RevenueAllowed(double amount, Json& line) {
    line["started"] = started_;
    if (std::isfinite(amount) && amount >= 0) return started_;
    line["error"] = "the amount must be a finite number of at least 0";
    return false;
}

bool AttributionSdk::Revenue(std::string_view name, std::string_view currency, double amount,
                             const Attributes& attributes) {
    Json line{{"call", "revenue"}};
    const bool ok = RevenueAllowed(amount, line);
    line["name"] = std::string(name);
    line["currency"] = std::string(currency);
    line["amount"] = amount;
    line["attributes"] = ToJson(attributes);
    calls_.Append(line);
    return ok;
}

bool AttributionSdk::InAppPurchase(std::string_view productId, std::string_view currency, double amount,
                                   std::string_view transactionId, bool restored) {
    Json line{{"call", "inAppPurchase"}};
    const bool ok = RevenueAllowed(amount, line);
    line["productId"] = std::string(productId);
    line["currency"] = std::string(currency);
    line["amount"] = amount;
    line["transactionId"] = std::string(transactionId);
    line["restored"] = restored;
    calls_.Append(line);
    return ok;
}

bool AttributionSdk::AdRevenue(std::string_view platform, std::string_view currency, double amount) {
    Json line{{"call", "adRevenue"}};
    const bool ok = RevenueAllowed(amount, line);
    line["platform"] = std::string(platform);
    line["currency"] = std::string(currency);
    line["amount"] = amount;
    calls_.Append(line);
    return ok;
}

// Looks in the config, then memory, then the file, and makes a new id last. The config comes first
// on every call, so an id set there later still wins over one already made.
const std::string& AttributionSdk::DeviceId() {
    if (!config_.attribution.deviceId.empty()) return config_.attribution.deviceId;
    if (!deviceId_.empty()) return deviceId_;
    const auto path = files_->Resolve(kDeviceIdFile);
    {
        // A missing file or a first line that is not a valid id falls through to a new one. The
        // block closes the stream before the file is written again.
        std::ifstream in(path, std::ios::binary);
        std::string stored;
        if (in && std::getline(in, stored) && Engine::IsRandomHexId(stored)) return deviceId_ = stored;
    }
    deviceId_ = Engine::NewRandomHexId();
    // A failed write is only logged: the id holds for this run, and a later run that finds no
    // stored id makes another.
    try {
        Engine::WriteOwnerOnlyFile(path, deviceId_ + "\n");
    } catch (const std::exception& e) {
        Engine::Log::Warning("[AttributionSdk] Could not keep the device id in " + path.string() + ": " + e.what());
    }
    return deviceId_;
}

void AttributionSdk::SetLinkHandler(LinkHandler handler) {
    linkHandler_ = std::move(handler);
    DeliverPending();
}

void AttributionSdk::DeliverLink(Link link) {
    pendingLinks_.push_back(std::move(link));
    DeliverPending();
}

// Runs after each change that can release a link: a start, a new handler or a new link.
void AttributionSdk::DeliverPending() {
    if (!started_ || !linkHandler_) return;
    // A handler may deliver another link; take the list first so it is not changed under us.
    auto links = std::move(pendingLinks_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    pendingLinks_.clear();
    for (const auto& link : links) {
        calls_.Append(Json{
            {"call", "link"}, {"url", link.url}, {"deferred", link.deferred}, {"parameters", ToJson(link.parameters)}});
        // Copied because the handler may call SetLinkHandler while it runs, which would destroy
        // the function being executed. The next link of the round then goes to the new handler.
        auto handler = linkHandler_;
        Engine::Guarded("AttributionSdk link handler", [&] { handler(link); });
    }
}

}  // namespace Backend
