/*
 * Fans each analytics call out to a list of adapters that is fixed at construction. The sending
 * and setting methods share ForEach, which calls the adapters one after another on the caller's
 * thread. Init differs: it shields the adapters from each other's exceptions and then subscribes
 * to focus changes, which come back in through SendDesignEvent. Two flags tell an Init that is
 * under way from one that has finished.
 */
#include "framework/core/MultiplexingAnalyticsProvider.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"

namespace Pebblefen::Framework::Core {

// The list is kept in a member of its own, so adapters added to the source afterwards are not
// called. Neither pointer is checked: adapters is dereferenced right here, lifecycle later in
// Init.
MultiplexingAnalyticsProvider::MultiplexingAnalyticsProvider(std::shared_ptr<IMultiplexingAnalyticsAdapters> adapters,
                                                             std::shared_ptr<IApplicationLifecycle> lifecycle)
    : adapters_(adapters->Get()), lifecycle_(std::move(lifecycle)) {
    Engine::Log::Info("MultiplexingAnalayticsProvider Construct");
    Engine::Log::Info("MultiplexingAnalayticsProvider Number of Adapters " + std::to_string(adapters_.size()));
}

MultiplexingAnalyticsProvider::~MultiplexingAnalyticsProvider() {
    // The listener captures this object and must not outlive it. An id of 0 means Init never
    // registered one.
    if (focusListener_ != 0) lifecycle_->RemoveOnApplicationDidFocus(focusListener_);
}

void MultiplexingAnalyticsProvider::SendDesignEvent(DesignEvent eventName) {
    ForEach([&](IAnalyticsProvider& a) { a.SendDesignEvent(eventName); });
}

// Names and parameters are passed on as views and references to the caller's data. An adapter that
// needs them after the call returns must take its own copy.
void MultiplexingAnalyticsProvider::SendEvent(std::string_view eventName, const EventParameters& parameters) {
    ForEach([&](IAnalyticsProvider& a) { a.SendEvent(eventName, parameters); });
}

void MultiplexingAnalyticsProvider::SendBusinessEvent(std::string_view currency, int amountInCents,
                                                      std::string_view itemType, std::string_view itemId,
                                                      std::string_view cartType) {
    ForEach([&](IAnalyticsProvider& a) { a.SendBusinessEvent(currency, amountInCents, itemType, itemId, cartType); });
}

void MultiplexingAnalyticsProvider::SendAdRevenueEvent(std::string_view platform, std::string_view source,
                                                       std::string_view unitId, std::string_view format,
                                                       std::string_view currency, double revenue) {
    ForEach([&](IAnalyticsProvider& a) { a.SendAdRevenueEvent(platform, source, unitId, format, currency, revenue); });
}

void MultiplexingAnalyticsProvider::SendPlayVideoEvent(std::string_view placementType) {
    ForEach([&](IAnalyticsProvider& a) { a.SendPlayVideoEvent(placementType); });
}

void MultiplexingAnalyticsProvider::SendRewardVideoEvent(std::string_view placement) {
    ForEach([&](IAnalyticsProvider& a) { a.SendRewardVideoEvent(placement); });
}

void MultiplexingAnalyticsProvider::SendRewardVideoFailedEvent(std::string_view reason) {
    ForEach([&](IAnalyticsProvider& a) { a.SendRewardVideoFailedEvent(reason); });
}

void MultiplexingAnalyticsProvider::SendBeginCheckoutEvent() {
    ForEach([&](IAnalyticsProvider& a) { a.SendBeginCheckoutEvent(); });
}

// Plain flags without a lock, so calls are expected from one thread.
void MultiplexingAnalyticsProvider::Init() {
    if (inited_) {
        Engine::Log::Info("MultiplexingAnalyticsProvider was already inited");
        return;
    }
    // Reached when an adapter's Init calls back into this method: startedInit_ is already set and
    // inited_ is not yet, so the nested call returns without starting the adapters twice.
    if (startedInit_) return;
    startedInit_ = true;
    Engine::Log::Info("MultiplexingAnalayticsProvider Init");
    for (const auto& adapter : adapters_)
        Engine::Guarded("MultiplexingAnalyticsProvider.Init", [&] { adapter->Init(); });
    // Registered after the adapters have started, so a focus change is not forwarded from here to
    // an adapter whose Init hasn't been called.
    focusListener_ = lifecycle_->AddOnApplicationDidFocus(
        [this](bool hasFocus) { SendDesignEvent(hasFocus ? DesignEvent::AppGainedFocus : DesignEvent::AppLostFocus); });
    inited_ = true;
}

// Sets no flag itself, so repeated calls before Init has finished reach the adapters again. Unlike
// in Init, an exception here stops the loop.
void MultiplexingAnalyticsProvider::InitSynchronous() {
    if (inited_) return;
    ForEach([](IAnalyticsProvider& a) { a.InitSynchronous(); });
}

// The value is not stored here or sent again later; whether one set before an adapter has started
// takes effect is up to that adapter.
void MultiplexingAnalyticsProvider::SetUserId(std::string_view userId) {
    ForEach([&](IAnalyticsProvider& a) { a.SetUserId(userId); });
}

void MultiplexingAnalyticsProvider::SetGlobalParameter(std::string_view key, std::string_view value) {
    ForEach([&](IAnalyticsProvider& a) { a.SetGlobalParameter(key, value); });
}

void MultiplexingAnalyticsProvider::SetUserProperty(std::string_view name, std::string_view value) {
    ForEach([&](IAnalyticsProvider& a) { a.SetUserProperty(name, value); });
}

void MultiplexingAnalyticsProvider::SetCurrentScreen(std::string_view name) {
    ForEach([&](IAnalyticsProvider& a) { a.SetCurrentScreen(name); });
}

// True for an empty list. Asking stops at the first adapter that isn't ready.
bool MultiplexingAnalyticsProvider::IsReady() const {
    return std::all_of(adapters_.begin(), adapters_.end(), [](const auto& a) { return a->IsReady(); });
}

}  // namespace Pebblefen::Framework::Core
