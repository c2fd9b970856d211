#pragma once
// The facade's adapter to the analytics backend. It records every event with its parameters
// and the global parameters; until it is ready, events wait in a queue (built with the global
// parameters of the moment they were sent) and go out on the first frame after it becomes ready.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/IAnalyticsBackend.h"
#include "framework/core/IAnalyticsProvider.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}

namespace Pebblefen::Framework::Core {

class BackendAnalyticsProvider final : public IAnalyticsProvider, public Di::ITickable {
public:
    using Deps = Di::Deps<IAnalyticsBackend, Async::Scheduler>;
    // Names and values of an event's own parameters are cut to this many characters; global
    // parameters are sent as stored.
    static constexpr std::size_t MaxParameterLength = 100;

    BackendAnalyticsProvider(std::shared_ptr<IAnalyticsBackend> backend, std::shared_ptr<Async::Scheduler> scheduler);

    void SendEvent(std::string_view eventName, const EventParameters& parameters) override;
    void SendDesignEvent(DesignEvent eventName) override;
    // Only once ready; never queued.
    void SendAdRevenueEvent(std::string_view platform, std::string_view source, std::string_view unitId,
                            std::string_view format, std::string_view currency, double revenue) override;
    void SendPlayVideoEvent(std::string_view placementType) override;
    void SendRewardVideoEvent(std::string_view placement) override;
    void SendRewardVideoFailedEvent(std::string_view reason) override;
    void SendBeginCheckoutEvent() override;
    // Ready at once, without a dependency check.
    void Init() override;
    // Starts the dependency check and returns; ready once it reports the client available.
    void InitSynchronous() override;
    bool IsReady() const override { return inited_; }
    void SetUserId(std::string_view userId) override;
    void SetGlobalParameter(std::string_view key, std::string_view value) override;
    // Dropped with a warning before the adapter is ready.
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // Sends the waiting queue once, on the first frame after becoming ready.
    void Tick() override;

    std::size_t QueuedEventCount() const { return queuedEvents_.size(); }

private:
    struct QueuedEvent {
        std::string EventName;
        std::vector<AnalyticsParameter> Parameters;
    };
    void Deliver(std::string_view name, std::vector<AnalyticsParameter> parameters);
    void AppendGlobals(std::vector<AnalyticsParameter>& parameters) const;
    // One named parameter followed by the global parameters.
    std::vector<AnalyticsParameter> Single(std::string_view name, std::string_view value) const;
    Async::Task<void> CheckDependenciesThenStart();

    std::shared_ptr<IAnalyticsBackend> backend_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    bool inited_ = false;
    bool flushed_ = false;
    std::deque<QueuedEvent> queuedEvents_;
    // Spelled as the backend's reports name it; order of first setting.
    std::vector<std::pair<std::string, std::string>> globalParamaters_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Framework::Core
