/*
 * Answers social calls from the loaded config and appends a line for each to the call log. Init
 * decides the shared state, initialized_: the link calls give out a configured address only once
 * it is set, while the activation and event calls just note it in their line. A call's line is
 * appended before its callback runs, so the log keeps call order even when a callback calls back
 * in.
 */
#include "platform/backend/SocialSdk.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Backend {
namespace {
using Json = nlohmann::ordered_json;

// Starting from an explicit object makes an empty map come out as {} and not null. The map is
// sorted, so the fields appear in name order.
Json ToJson(const SocialSdk::Parameters& parameters) {
    Json out = Json::object();
    for (const auto& [name, value] : parameters) out[name] = value;
    return out;
}
}  // namespace

// `files` is copied here, not moved, because the second argument also reads it and the order in
// which arguments are evaluated is not fixed.
SocialSdk::SocialSdk(std::shared_ptr<Engine::AppFiles> files)
    : SocialSdk(files, SdkConfig::Load(files->Resolve(std::string("backend/") + SdkConfig::FileName))) {}

SocialSdk::SocialSdk(std::shared_ptr<Engine::AppFiles> files, SdkConfig config)
    : config_(std::move(config)), calls_(std::move(files), kCallsFile) {}

void SocialSdk::Init(std::string_view appId, const std::function<void()>& done) {
    Json line{{"call", "init"}, {"appIdGiven", !appId.empty()}};
    if (initialized_) {
        line["ok"] = true;
        line["alreadyInitialized"] = true;
    } else {
        // The first failing check names the error: with an expected id of "42", Init("7") gives
        // "invalid app id" whatever initFailure holds. An empty expectedAppId lets any non-empty
        // id through, and an empty initFailure means success. lastError_ is set anew on each try,
        // so a failed Init can be repeated.
        if (appId.empty())
            lastError_ = "no app id";
        else if (!config_.social.expectedAppId.empty() && appId != config_.social.expectedAppId)
            lastError_ = "invalid app id";
        else
            lastError_ = config_.social.initFailure;
        initialized_ = lastError_.empty();
        line["ok"] = initialized_;
        if (!initialized_) {
            line["error"] = lastError_;
            Engine::Log::Write(appId.empty() ? Engine::LogLevel::Info : Engine::LogLevel::Warning,
                               "[SocialSdk] Init failed: " + lastError_);
        }
    }
    calls_.Append(line);
    if (done) Engine::Guarded("SocialSdk init callback", done);
}

void SocialSdk::ActivateApp() { calls_.Append(Json{{"call", "activateApp"}, {"initialized", initialized_}}); }

void SocialSdk::Answer(const char* call, const std::string& url, const std::function<void(std::string)>& answer) {
    const std::string given = initialized_ ? url : std::string();
    calls_.Append(Json{{"call", call}, {"initialized", initialized_}, {"url", given}});
    if (answer) Engine::Guarded(std::string("SocialSdk ") + call, [&] { answer(given); });
}

void SocialSdk::GetAppLink(const std::function<void(std::string)>& answer) {
    Answer("getAppLink", config_.social.appLink, answer);
}

void SocialSdk::FetchDeferredAppLink(const std::function<void(std::string)>& answer) {
    Answer("fetchDeferredAppLink", config_.social.deferredAppLink, answer);
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> amount, const Parameters& parameters) {
    Json line{{"call", "logAppEvent"}, {"initialized", initialized_}, {"name", std::string(name)}};
    if (amount) line["amount"] = *amount;
    line["parameters"] = ToJson(parameters);
    calls_.Append(line);
}

void SocialSdk::LogPurchase(float amount, std::string_view currency, const Parameters& parameters) {
    Json line{{"call", "logPurchase"},
              {"initialized", initialized_},
              {"amount", amount},
              {"currency", std::string(currency)},
              {"parameters", ToJson(parameters)}};
    // JSON has no NaN or infinity, and the library prints such a number as null; the error field
    // tells why the amount is missing. The line is still logged.
    if (!std::isfinite(amount)) line["error"] = "the amount must be a finite number";
    calls_.Append(line);
}

}  // namespace Backend
