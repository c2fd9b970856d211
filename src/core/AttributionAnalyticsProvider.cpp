/*
 * Filters the game's events by a table of names and hands the chosen ones to the attribution SDK.
 * SendEvent turns the parameters into a map, LogEvent looks the name up, and either a handler or
 * Send passes the event on. Ad revenue takes a round trip instead: SendAdRevenueEvent raises it to
 * the listeners, and a listener reports its total through SendAdRevenue. Init sets the flag that
 * game events and purchases wait for; the other calls go through without it.
 */
#include "core/AttributionAnalyticsProvider.h"

#include <stdexcept>
#include <utility>

#include "core/AttributionSdkSettings.h"
#include "framework/ui/TaggedObjects.h"
#include "platform/backend/AttributionSdk.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Core {
namespace {
// Null means the key is absent; a key with an empty value still gives a pointer. The pointer leads
// into the map, so it is good only while the map lives.
const std::string* Find(const AttributionAnalyticsProvider::Attributes& attributes, const char* key) {
    auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : &it->second;
}
}  // namespace

AttributionAnalyticsProvider::AttributionAnalyticsProvider(std::shared_ptr<Backend::AttributionSdk> sdk,
                                                           std::shared_ptr<AttributionSdkSettings> settings,
                                                           std::shared_ptr<Engine::Runtime> runtime)
    : sdk_(std::move(sdk)), settings_(std::move(settings)), runtime_(runtime) {
    // The runtime may be null: Init then skips the SDK start but still makes the adapter ready.
    if (!sdk_ || !settings_)
        throw std::invalid_argument("SingularAnalyticsProvider needs the attribution SDK and its settings");
    // A null handler sends the event unchanged, while a name not listed here is dropped. A new
    // event therefore needs an entry even when it has no special handling.
    supportedEvents_ = {{"TutorialComplete", &AttributionAnalyticsProvider::TutorialComplete},
                        {"ZoneUnlock", &AttributionAnalyticsProvider::ZoneUnlock},
                        {"RateApp", nullptr},
                        {"LevelUp", nullptr},
                        {"PurchaseStartBuy", nullptr},
                        {"ZeroEnergy", nullptr},
                        {"CurrencyDebit", &AttributionAnalyticsProvider::CurrencyDebit},
                        {"AreaComplete", &AttributionAnalyticsProvider::AreaComplete},
                        {"FirstPurchase", nullptr}};
}

void AttributionAnalyticsProvider::SendEvent(std::string_view eventName,
                                             const Framework::Core::EventParameters& parameters) {
    Attributes attributes;
    // For a repeated key the last value wins.
    for (const auto& [key, value] : parameters) attributes.insert_or_assign(key, value);
    LogEvent(std::string(eventName), attributes);
}

void AttributionAnalyticsProvider::LogEvent(const std::string& name, const Attributes& attributes) {
    if (!inited_) return;
    auto it = supportedEvents_.find(name);
    if (it == supportedEvents_.end()) return;
    if (it->second)
        (this->*(it->second))(name, attributes);
    else
        Send(name, attributes);
}

void AttributionAnalyticsProvider::Send(const std::string& name, const Attributes& attributes) {
    sdk_->Event(name, attributes);
}

// The plain event goes out first and does not depend on Phase; a missing Phase costs only the
// second, named event.
void AttributionAnalyticsProvider::TutorialComplete(const std::string& name, const Attributes& attributes) {
    Send(name, attributes);
    if (const auto* phase = Find(attributes, "Phase"))
        Send("TutorialComplete_" + *phase, attributes);
    else
        Engine::Log::Error("TutorialComplete event missing Phase parameter");
}

void AttributionAnalyticsProvider::ZoneUnlock(const std::string& name, const Attributes& attributes) {
    Send(name, attributes);
    const auto* world = Find(attributes, "WorldId");
    const auto* zone = Find(attributes, "ZoneId");
    // Both ids are needed for the name. With WorldId "2" alone, ZoneUnlock is sent, an error is
    // logged and no named event follows.
    if (world && zone)
        Send("ZoneUnlock_World" + *world + "_" + *zone, attributes);
    else
        Engine::Log::Error("ZoneUnlock event missing WorldId or ZoneId parameter");
}

void AttributionAnalyticsProvider::CurrencyDebit(const std::string& name, const Attributes& attributes) {
    // A missing Type counts as another currency: nothing is sent and, unlike in the other
    // handlers, nothing is logged.
    const auto* type = Find(attributes, "Type");
    if (type && *type == "Gems") Send(name, attributes);
}

void AttributionAnalyticsProvider::AreaComplete(const std::string& name, const Attributes& attributes) {
    Send(name, attributes);
    if (const auto* id = Find(attributes, "Id"))
        Send("AreaComplete_" + *id, attributes);
    else
        Engine::Log::Error("AreaComplete event missing Id parameter");
}

void AttributionAnalyticsProvider::SendAdRevenueEvent(std::string_view platform, std::string_view /*source*/,
                                                      std::string_view /*unitId*/, std::string_view /*format*/,
                                                      std::string_view currency, double revenue) {
    // There is no check of inited_, so revenue that arrives before Init still reaches the
    // listeners and enters the delegate's sum.
    onAdRevenueEvent_.Raise("SingularAnalyticsProvider OnAdRevenueEvent", platform, currency, revenue);
}

// The result matters to the delegate, which clears its sum only on true.
bool AttributionAnalyticsProvider::SendAdRevenue(std::string_view platform, std::string_view currency, double amount) {
    return sdk_->AdRevenue(platform, currency, amount);
}

void AttributionAnalyticsProvider::SendPlayVideoEvent(std::string_view placementType) {
    sdk_->Event("AdPlayed", {{"type", std::string(placementType)}, {"ad_type", "rewarded_video"}});
}

void AttributionAnalyticsProvider::SendProductRevenueEvent(const Order* order, bool isRestored) {
    // This check comes first, so before Init a missing order is not logged either.
    if (!inited_) return;
    if (!order) {
        Engine::Log::Error("[Singular] A purchase without its store order can't be reported");
        return;
    }
    sdk_->InAppPurchase(order->productId, order->currency, order->price, order->transactionId, isRestored);
}

void AttributionAnalyticsProvider::Init() {
    // Starting needs both a runtime and the tagged object; the key and secret are not looked at
    // here.
    if (runtime_ && Framework::Ui::FindTaggedObject(runtime_->Scenes(), SdkObjectTag))
        sdk_->Start(settings_->ApiKey(), settings_->Secret());
    Engine::Log::Info("Singular init");
    // Set whether or not the SDK was started, so IsReady tells that Init has run, not that the SDK
    // accepts events.
    inited_ = true;
}

void AttributionAnalyticsProvider::SetUserId(std::string_view userId) { sdk_->SetCustomUserId(userId); }

}  // namespace Pebblefen::Core
