/*
 * Keeps a flag for whether the network can be reached by fetching a configured address at
 * intervals. Start-up, each tick and each return from pause go through UpdateStatus, which starts
 * a Probe coroutine once the interval has passed. The probe's outcome ends in Finish, which
 * updates the flag and reports changes to analytics. A probe may outlast this object, so it
 * carries a weak token to detect that.
 */
#include "framework/core/NetworkStatus.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"

namespace Pebblefen::Framework::Core {

NetworkStatus::NetworkStatus(std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                             std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                             std::shared_ptr<IAsyncProcessor> async, std::shared_ptr<IApplicationLifecycle> lifecycle,
                             std::shared_ptr<Engine::WebRequests> requests, std::shared_ptr<Engine::Runtime> runtime,
                             Di::Optional<Engine::ContentSystem> content)
    : analytics_(std::move(analytics)),
      serverSettings_(std::move(serverSettings)),
      async_(std::move(async)),
      lifecycle_(std::move(lifecycle)),
      requests_(std::move(requests)),
      runtime_(std::move(runtime)),
      content_(content.Shared()) {
    // The content system is optional and left out of the check; only addresses that start with the
    // content token need it.
    if (!analytics_ || !serverSettings_ || !async_ || !lifecycle_ || !requests_ || !runtime_)
        throw std::invalid_argument("NetworkStatus: a dependency is missing");
}

NetworkStatus::~NetworkStatus() {
    if (pausedListener_ != 0) lifecycle_->RemoveOnApplicationPaused(pausedListener_);
}

void NetworkStatus::Initialize() {
    // Guards against a second listener if Initialize runs again.
    if (pausedListener_ == 0)
        pausedListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    UpdateStatus();
}

void NetworkStatus::Tick() { UpdateStatus(); }

void NetworkStatus::OnApplicationPaused(bool paused) {
    // Coming back from pause doesn't force a probe; the interval test still applies.
    if (!paused) UpdateStatus();
}

void NetworkStatus::UpdateStatus() {
    const float now = static_cast<float>(runtime_->GetTime().fixedTime);
    // With an interval of 30 and the last probe at 10, a call at 35 returns and one at 40 probes.
    // The time is that of the fixed-step clock, in seconds.
    if (static_cast<double>(now) - static_cast<double>(lastUpdate_) < serverSettings_->NetworkStatusInterval()) return;
    async_->StartCoroutine(Probe(this, alive_, ProbeAddress()));
    // Counts from the start of one probe to the start of the next, not from the answer.
    lastUpdate_ = now;
}

std::string NetworkStatus::ProbeAddress() const {
    constexpr std::string_view token = "{ContentRoot}";
    std::string url = serverSettings_->NetworkStatusUrl();
    // Tests for the token at position 0 only; an address with it elsewhere, or without it, is
    // returned unchanged.
    if (url.rfind(token, 0) != 0) return url;
    if (!content_) {
        // Nothing to read it from: the probe fails (and says why) rather than guessing a folder.
        Engine::Log::Warning("Network probe: no content folder for '" + url + "'");
        return {};
    }
    const auto root = std::filesystem::absolute(content_->ContentRoot()).lexically_normal().generic_string();
    std::string_view rest = std::string_view(url).substr(token.size());
    // "file:///a/content/" + "/status.txt" would hold an empty path segment.
    const bool slash = !root.empty() && root.back() == '/' && !rest.empty() && rest.front() == '/';
    return "file://" + root + std::string(slash ? rest.substr(1) : rest);
}

// The address is taken by value so that it lives in the coroutine's frame across the suspension.
Async::Task<void> NetworkStatus::Probe(NetworkStatus* self, std::weak_ptr<char> alive, std::string url) {
    if (url.empty()) {
        // No address to fetch: a failed probe, without opening the network library for it.
        self->Finish(false);
        co_return;
    }
    auto requests = self->requests_;  // kept: the service may go while the request runs
    auto request = Engine::WebRequest::Get(std::move(url));
    request = co_await requests->Send(request);
    // Must come before any further use of self, which may point to a destroyed object once the
    // wait is over.
    if (alive.expired()) co_return;
    const auto result = request->Result();
    // Just these two results count as a failure; any other counts as reached.
    const bool failed =
        result == Engine::WebRequestResult::ConnectionError || result == Engine::WebRequestResult::ProtocolError;
    request.reset();
    self->Finish(!failed);
}

// Sends an event only when the flag flips, so ten failed probes in a row report one loss. The flag
// changes after the send: if that throws, the next probe with the same outcome tries again. The
// log line is written for each finished probe.
void NetworkStatus::Finish(bool reached) {
    if (!reached) {
        if (available_) analytics_->SendDesignEvent(Framework::Core::DesignEvent::NetworkUnavailable);
        available_ = false;
    } else {
        if (!available_) analytics_->SendDesignEvent(Framework::Core::DesignEvent::NetworkAvailable);
        available_ = true;
    }
    Engine::Log::Info(std::string("Network status is now ") + (available_ ? "True" : "False"));
}

}  // namespace Pebblefen::Framework::Core
