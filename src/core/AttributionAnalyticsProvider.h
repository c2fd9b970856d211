#pragma once
// The attribution adapter behind the analytics facade. Of the game's events it lets through
// only the milestones the attribution service cares about, some with a second event that names
// the milestone:
//
//   TutorialComplete {Phase "Intro"}         TutorialComplete, TutorialComplete_Intro
//   ZoneUnlock {WorldId "2", ZoneId "5"}     ZoneUnlock, ZoneUnlock_World2_5
//   AreaComplete {Id "Cafe"}                 AreaComplete, AreaComplete_Cafe
//   CurrencyDebit {Type "Gems"}              CurrencyDebit (other currencies: nothing)
//   RateApp, LevelUp, PurchaseStartBuy, ZeroEnergy, FirstPurchase   as they are
//
// Everything else is dropped, as is every event before Init; a played ad video is reported at
// any time. Ad revenue is not sent impression by impression: it goes to the OnAdRevenueEvent
// handlers (the revenue delegate adds it up and reports it in lumps). Init starts the SDK when
// the loaded scenes hold an object tagged "Singular", with the key and secret of the settings;
// without one the adapter is ready all the same and the SDK refuses what it is sent.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/EventHandlers.h"
#include "framework/core/IAnalyticsProvider.h"
#include "platform/di/Deps.h"

namespace Backend {
class AttributionSdk;
}
namespace Engine {
class Runtime;
}

namespace Pebblefen::Core {

class AttributionSdkSettings;

class AttributionAnalyticsProvider final : public Framework::Core::IAnalyticsProvider {
public:
    static constexpr const char* SdkObjectTag = "Singular";
    using ListenerId = std::uint64_t;
    using Attributes = std::map<std::string, std::string>;
    // A completed store purchase as the attribution service takes it.
    struct Order {
        std::string productId;
        std::string currency;
        double price = 0;
        std::string transactionId;
    };

    using Deps = Di::Deps<Backend::AttributionSdk, AttributionSdkSettings, Engine::Runtime>;

    AttributionAnalyticsProvider(std::shared_ptr<Backend::AttributionSdk> sdk,
                                 std::shared_ptr<AttributionSdkSettings> settings,
                                 std::shared_ptr<Engine::Runtime> runtime = {});
    AttributionAnalyticsProvider(const AttributionAnalyticsProvider&) = delete;
    AttributionAnalyticsProvider& operator=(const AttributionAnalyticsProvider&) = delete;

    void SendEvent(std::string_view eventName, const Framework::Core::EventParameters& parameters) override;
    void SendAdRevenueEvent(std::string_view platform, std::string_view source, std::string_view unitId,
                            std::string_view format, std::string_view currency, double revenue) override;
    void SendPlayVideoEvent(std::string_view placementType) override;
    void Init() override;
    void InitSynchronous() override { Init(); }
    void SetUserId(std::string_view userId) override;
    bool IsReady() const override { return inited_; }

    // Purchase revenue, once started; a missing order is logged and nothing is sent.
    void SendProductRevenueEvent(const Order* order, bool isRestored);

    // Raised with (platform, currency, revenue) for each ad impression the facade reports.
    ListenerId AddOnAdRevenueEvent(std::function<void(std::string_view, std::string_view, double)> handler) {
        return onAdRevenueEvent_.Add(std::move(handler));
    }
    void RemoveOnAdRevenueEvent(ListenerId id) { onAdRevenueEvent_.Remove(id); }
    // One ad-revenue report to the service; false when the SDK refused it.
    bool SendAdRevenue(std::string_view platform, std::string_view currency, double amount);

private:
    using Handler = void (AttributionAnalyticsProvider::*)(const std::string&, const Attributes&);
    void LogEvent(const std::string& name, const Attributes& attributes);
    void Send(const std::string& name, const Attributes& attributes);
    void TutorialComplete(const std::string& name, const Attributes& attributes);
    void ZoneUnlock(const std::string& name, const Attributes& attributes);
    void CurrencyDebit(const std::string& name, const Attributes& attributes);
    void AreaComplete(const std::string& name, const Attributes& attributes);

    std::shared_ptr<Backend::AttributionSdk> sdk_;
    std::shared_ptr<AttributionSdkSettings> settings_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::map<std::string, Handler, std::less<>> supportedEvents_;
    Framework::Core::EventHandlers<std::string_view, std::string_view, double> onAdRevenueEvent_;
    bool inited_ = false;
};

}  // namespace Pebblefen::Core
