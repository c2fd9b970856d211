/*
 * Builds analytics events and hands them to the backend, keeping them in a queue until start-up
 * has succeeded. Most senders end in Deliver, which chooses between the two by inited_; Init or
 * the dependency check sets that flag, and the next Tick empties the queue. Global parameters are
 * added when an event is built, so a queued event carries the values of that moment. Ad revenue
 * and user properties bypass the queue.
 */
#include "framework/core/BackendAnalyticsProvider.h"

#include <algorithm>
#include <exception>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Framework::Core {
namespace {
std::string Cut(std::string_view text) {
    // A shorter text comes back whole, since substr stops at the end.
    return std::string(text.substr(0, BackendAnalyticsProvider::MaxParameterLength));
}
}  // namespace

BackendAnalyticsProvider::BackendAnalyticsProvider(std::shared_ptr<IAnalyticsBackend> backend,
                                                   std::shared_ptr<Async::Scheduler> scheduler)
    : backend_(std::move(backend)), scheduler_(std::move(scheduler)) {}

void BackendAnalyticsProvider::SendEvent(std::string_view eventName, const EventParameters& parameters) {
    std::vector<AnalyticsParameter> list;
    list.reserve(parameters.size() + globalParamaters_.size());
    for (const auto& [key, value] : parameters) list.push_back(AnalyticsParameter::Text(Cut(key), Cut(value)));
    // Globals follow the event's own parameters with no check for duplicates: a key present in
    // both is listed twice.
    AppendGlobals(list);
    Deliver(eventName, std::move(list));
}

void BackendAnalyticsProvider::SendDesignEvent(DesignEvent eventName) {
    Deliver(ToString(eventName), Single("value", "1"));
}

void BackendAnalyticsProvider::SendAdRevenueEvent(std::string_view platform, std::string_view source,
                                                  std::string_view unitId, std::string_view format,
                                                  std::string_view currency, double revenue) {
    // Ad revenue from before the start is dropped, not queued. The event also goes out without the
    // global parameters.
    if (!inited_) return;
    backend_->LogEvent("ad_impression", {AnalyticsParameter::Text("ad_platform", std::string(platform)),
                                         AnalyticsParameter::Text("ad_source", std::string(source)),
                                         AnalyticsParameter::Text("ad_unit_name", std::string(unitId)),
                                         AnalyticsParameter::Text("ad_format", std::string(format)),
                                         AnalyticsParameter::Number("value", revenue),
                                         AnalyticsParameter::Text("currency", std::string(currency))});
}

void BackendAnalyticsProvider::SendPlayVideoEvent(std::string_view placementType) {
    Deliver("AdPlayed", Single("type", placementType));
}

void BackendAnalyticsProvider::SendRewardVideoEvent(std::string_view placement) {
    Deliver("AdRewarded", Single("type", placement));
}

void BackendAnalyticsProvider::SendRewardVideoFailedEvent(std::string_view reason) {
    Deliver("video_failed", Single("reason", reason));
}

void BackendAnalyticsProvider::SendBeginCheckoutEvent() { Deliver("begin_checkout", Single("value", "1")); }

// Sets the flag without asking for the dependencies; events already queued wait for the next Tick.
void BackendAnalyticsProvider::Init() { inited_ = true; }

void BackendAnalyticsProvider::InitSynchronous() {
    // The check runs as a scheduled task, so inited_ may still be false when this returns.
    scheduler_->Start(CheckDependenciesThenStart(), Async::Lifetime(alive_),
                      "FirebaseAnalyticsProvider.InitSynchronous");
}

Async::Task<void> BackendAnalyticsProvider::CheckDependenciesThenStart() {
    try {
        DependencyStatus status = co_await backend_->CheckDependencies();
        // Any status but Available leaves inited_ false, and events stay queued; an exception from
        // the check ends the same way.
        if (status != DependencyStatus::Available) {
            Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + ToString(status));
            co_return;
        }
        Engine::Log::Info("Firebase init success");
        inited_ = true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error initializing firebase ") + e.what());
    }
}

void BackendAnalyticsProvider::SetUserId(std::string_view userId) { backend_->SetUserId(userId); }

void BackendAnalyticsProvider::SetGlobalParameter(std::string_view key, std::string_view value) {
    // A known key keeps its place and gets the new value, which applies to events built from now
    // on.
    auto it =
        std::find_if(globalParamaters_.begin(), globalParamaters_.end(), [&](const auto& p) { return p.first == key; });
    if (it != globalParamaters_.end())
        it->second = std::string(value);
    else
        globalParamaters_.emplace_back(std::string(key), std::string(value));
}

void BackendAnalyticsProvider::SetUserProperty(std::string_view name, std::string_view value) {
    // The property is not remembered, so a caller that comes too early has to set it again.
    if (!inited_) {
        Engine::Log::Warning("SetUserProperty called but Firebase was not yet initialized");
        return;
    }
    backend_->SetUserProperty(name, value);
}

void BackendAnalyticsProvider::Tick() {
    // One flush is enough, because Deliver stops queueing once inited_ is true. An event sent
    // between the start and this Tick goes out ahead of the queued ones.
    if (!inited_ || flushed_) return;
    Engine::Log::Info("Flushing firebase event queue of " + std::to_string(queuedEvents_.size()) + " events");
    // Taken out first: a backend call that sends an event of its own finds the queue empty.
    auto queue = std::exchange(queuedEvents_, {});
    flushed_ = true;
    for (auto& e : queue) backend_->LogEvent(e.EventName, e.Parameters);
    Engine::Log::Info("Done flushing event queue");
}

void BackendAnalyticsProvider::Deliver(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (inited_)
        backend_->LogEvent(name, parameters);
    else
        queuedEvents_.push_back({std::string(name), std::move(parameters)});
}

void BackendAnalyticsProvider::AppendGlobals(std::vector<AnalyticsParameter>& parameters) const {
    for (const auto& [key, value] : globalParamaters_) parameters.push_back(AnalyticsParameter::Text(key, value));
}

// With one global "level" = "7", Single("type", "shop") gives type = shop, then level = 7; the
// value is cut to the length limit, the name is not.
std::vector<AnalyticsParameter> BackendAnalyticsProvider::Single(std::string_view name, std::string_view value) const {
    std::vector<AnalyticsParameter> list{AnalyticsParameter::Text(std::string(name), Cut(value))};
    AppendGlobals(list);
    return list;
}

}  // namespace Pebblefen::Framework::Core
