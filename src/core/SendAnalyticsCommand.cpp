/*
 * Stamps analytics events with session details and passes them to the provider. Invoke is the
 * common way out; InvokeError fills in a message template, drops repeats and then sends through
 * Invoke, so errors carry the same stamp. Both write into the caller's parameter list.
 */
#include "core/SendAnalyticsCommand.h"

#include <algorithm>
#include <charconv>

#include "framework/core/DesignEvent.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Core {
namespace {
using Framework::Core::EventParameters;

// The shortest text that reads back as the same float, as the platform writes a float.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end comes from result.ptr. The shortest form of
    // a float fits well within the 32 characters.
    return std::string(buffer, result.ptr);
}

void AddIfAbsent(EventParameters& parameters, const char* key, std::string value) {
    bool present = std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == key; });
    if (!present) parameters.emplace_back(key, std::move(value));
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a value that contains its own placeholder is
    // not expanded again and cannot loop forever.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

SendAnalyticsCommand::SendAnalyticsCommand(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                           std::shared_ptr<Framework::Core::IPlayerSessionData> sessionData,
                                           std::shared_ptr<Engine::Runtime> runtime,
                                           Di::Optional<IPlayTimeSource> playerState)
    : analyticsProvider_(std::move(analyticsProvider)),
      sessionData_(std::move(sessionData)),
      runtime_(std::move(runtime)),
      playerState_(std::move(playerState)) {}

void SendAnalyticsCommand::Invoke(std::string_view eventName, EventParameters& parameters) {
    AddIfAbsent(parameters, "IsGrandOpening", inGrandOpening_ ? "True" : "False");
    AddIfAbsent(parameters, "PlayTimePlayer", FloatText(playerState_ ? playerState_->TotalPlayTimeSeconds() : 0.0f));
    AddIfAbsent(parameters, "SessionId", sessionData_->SessionGuid().ToString());
    const float sessionTime = static_cast<float>(runtime_->GetTime().time) - sessionData_->SessionStartTime();
    AddIfAbsent(parameters, "SessionTime", FloatText(sessionTime));
    analyticsProvider_->SendEvent(eventName, parameters);
}

void SendAnalyticsCommand::InvokeError(std::string_view messageTemplate, EventParameters* parameters) {
    EventParameters empty;
    // A null list is replaced by a local one, which lives until the Invoke below returns.
    EventParameters& map = parameters ? *parameters : empty;
    auto reason = std::find_if(map.begin(), map.end(), [](const auto& p) { return p.first == "reason"; });
    if (reason != map.end())
        reason->second = std::string(messageTemplate);
    else
        map.emplace_back("reason", std::string(messageTemplate));

    std::string message(messageTemplate);
    // "Load {file} failed" with file = "a.png" becomes "Load a.png failed". The "reason" entry is
    // skipped because it holds the template itself.
    for (const auto& [key, value] : map)
        if (key != "reason") ReplaceAll(message, "{" + key + "}", value);

    // Repeats are judged by the filled-in message, so one template with two different values
    // counts as two errors. Past the limit, new messages are neither logged nor sent.
    if (sentErrors_.size() >= MaxDistinctErrorsPerSession || sentErrors_.count(message) != 0) return;
    // Recorded before sending, so if the same error is raised again during the send, it stops at
    // the test above.
    sentErrors_.insert(message);
    Engine::Log::Warning(message);
    Invoke(Framework::Core::DesignEvent::ErrorLog, map);
}

}  // namespace Pebblefen::Core
