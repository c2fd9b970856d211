#pragma once
// The analytics facade callers are given: each call goes, unchanged, to every adapter in list
// order. An exception from one adapter ends that call there (later adapters are skipped) and
// reaches the caller. The first Init starts every adapter and begins reporting focus changes
// (AppGainedFocus / AppLostFocus); later ones only log.
#include <memory>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IMultiplexingAnalyticsAdapters.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {

class MultiplexingAnalyticsProvider final : public IAnalyticsProvider {
public:
    using Deps = Di::Deps<IMultiplexingAnalyticsAdapters, IApplicationLifecycle>;
    using Interfaces = Di::Interfaces<IAnalyticsProvider>;

    MultiplexingAnalyticsProvider(std::shared_ptr<IMultiplexingAnalyticsAdapters> adapters,
                                  std::shared_ptr<IApplicationLifecycle> lifecycle);
    ~MultiplexingAnalyticsProvider() override;
    MultiplexingAnalyticsProvider(const MultiplexingAnalyticsProvider&) = delete;
    MultiplexingAnalyticsProvider& operator=(const MultiplexingAnalyticsProvider&) = delete;

    void SendDesignEvent(DesignEvent eventName) override;
    void SendEvent(std::string_view eventName, const EventParameters& parameters) override;
    void SendBusinessEvent(std::string_view currency, int amountInCents, std::string_view itemType,
                           std::string_view itemId, std::string_view cartType) override;
    void SendAdRevenueEvent(std::string_view platform, std::string_view source, std::string_view unitId,
                            std::string_view format, std::string_view currency, double revenue) override;
    void SendPlayVideoEvent(std::string_view placementType) override;
    void SendRewardVideoEvent(std::string_view placement) override;
    void SendRewardVideoFailedEvent(std::string_view reason) override;
    void SendBeginCheckoutEvent() override;
    // Each adapter's Init runs on its own: one that throws is logged and the others still start.
    void Init() override;
    // Before the first Init only: every adapter's InitSynchronous.
    void InitSynchronous() override;
    void SetUserId(std::string_view userId) override;
    void SetGlobalParameter(std::string_view key, std::string_view value) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetCurrentScreen(std::string_view name) override;
    // Every adapter reports ready.
    bool IsReady() const override;

private:
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (const auto& adapter : adapters_) fn(*adapter);
    }

    std::vector<std::shared_ptr<IAnalyticsProvider>> adapters_;
    std::shared_ptr<IApplicationLifecycle> lifecycle_;
    IApplicationLifecycle::ListenerId focusListener_ = 0;
    bool inited_ = false;
    bool startedInit_ = false;
};

}  // namespace Pebblefen::Framework::Core
