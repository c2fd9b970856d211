#pragma once
// The network probe: every "NetworkStatusInterval" seconds of game time (120 by default) it
// fetches "NetworkStatusUrl" and keeps Available, sending NetworkAvailable or NetworkUnavailable
// when the flag changes. Available starts false, so the first good probe announces the network
// and a first failing one sends nothing. It checks at start, every frame and at every resume;
// game time stands still in the background, so a resume probes only when the interval has also
// passed in game time. A probe still running when the interval passes again does not hold back
// the next one, and a failed probe is not retried before the next interval.
//
// An address beginning with "{ContentRoot}" names a file of the content folder the game runs
// from ("{ContentRoot}/status.txt", the shipped content host's status file, is the default): the
// embedded setup probes its own host without a network library, which only a remote address opens.
#include <limits>
#include <memory>
#include <string>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICoreServerSettings.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class ContentSystem;
class Runtime;
class WebRequests;
}  // namespace Engine

namespace Pebblefen::Framework::Core {

class NetworkStatus final : public Di::IInitializable, public Di::ITickable {
public:
    using Deps =
        Di::Deps<Framework::Core::IAnalyticsProvider, Framework::Core::ICoreServerSettings, IAsyncProcessor,
                 IApplicationLifecycle, Engine::WebRequests, Engine::Runtime, Di::Optional<Engine::ContentSystem>>;

    NetworkStatus(std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                  std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                  std::shared_ptr<IAsyncProcessor> async, std::shared_ptr<IApplicationLifecycle> lifecycle,
                  std::shared_ptr<Engine::WebRequests> requests, std::shared_ptr<Engine::Runtime> runtime,
                  Di::Optional<Engine::ContentSystem> content = {});
    ~NetworkStatus() override;
    NetworkStatus(const NetworkStatus&) = delete;
    NetworkStatus& operator=(const NetworkStatus&) = delete;

    void Initialize() override;
    void Tick() override;

    bool Available() const { return available_; }
    void SetAvailable(bool available) { available_ = available; }

private:
    void OnApplicationPaused(bool paused);
    void UpdateStatus();
    // The setting's address with "{ContentRoot}" made the content folder's file:// address.
    std::string ProbeAddress() const;
    static Async::Task<void> Probe(NetworkStatus* self, std::weak_ptr<char> alive, std::string url);
    void Finish(bool reached);

    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::shared_ptr<IAsyncProcessor> async_;
    std::shared_ptr<IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Engine::WebRequests> requests_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::ContentSystem> content_;
    IApplicationLifecycle::ListenerId pausedListener_ = 0;
    // The lowest finite float, so that the first check always probes.
    float lastUpdate_ = std::numeric_limits<float>::lowest();
    bool available_ = false;
    // Probes still running when the service goes end without touching it.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Framework::Core
