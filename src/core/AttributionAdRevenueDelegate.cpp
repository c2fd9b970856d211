/*
 * Links the adapter's ad-revenue event to the saved sum and back to the adapter's report call.
 * Initialize subscribes, each event then runs OnAdRevenueEvent, and Dispose unsubscribes. The sum
 * lives in the saved state alone, so the object itself holds nothing but its listener id.
 */
#include "core/AttributionAdRevenueDelegate.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/AttributionAnalyticsProvider.h"
#include "platform/base/Log.h"

namespace Pebblefen::Core {
namespace {
// The shortest text that reads back as the same number: 0.2 -> "0.2".
std::string Amount(double value) {
    // The shortest form of a double takes at most 24 characters, so 64 always fits and the error
    // code needs no check. No terminating zero is written; the end comes from result.ptr.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
}  // namespace

AttributionAdRevenueDelegate::AttributionAdRevenueDelegate(
    std::shared_ptr<IAttributionServerSettings> serverSettings,
    std::shared_ptr<Framework::Data::ISaveManager<AttributionState>> saveState,
    std::shared_ptr<AttributionAnalyticsProvider> singularProvider)
    : serverSettings_(std::move(serverSettings)),
      saveState_(std::move(saveState)),
      singularProvider_(std::move(singularProvider)) {
    if (!serverSettings_ || !saveState_ || !singularProvider_)
        throw std::invalid_argument("SingularAdRevenueDelegate needs the settings, the saved state and the adapter");
}

// The handler holds a bare this, so it must be removed before the object goes.
AttributionAdRevenueDelegate::~AttributionAdRevenueDelegate() { Dispose(); }

void AttributionAdRevenueDelegate::Initialize() {
    // Id 0 stands for "not subscribed"; a second handler would count each revenue twice.
    if (listener_ != 0) return;
    listener_ = singularProvider_->AddOnAdRevenueEvent(
        [this](std::string_view platform, std::string_view currency, double revenue) {
            OnAdRevenueEvent(platform, currency, revenue);
        });
}

void AttributionAdRevenueDelegate::Dispose() {
    if (listener_ == 0) return;
    singularProvider_->RemoveOnAdRevenueEvent(listener_);
    listener_ = 0;
}

void AttributionAdRevenueDelegate::OnAdRevenueEvent(std::string_view platform, std::string_view currency,
                                                    double revenue) {
    if (!std::isfinite(revenue) || revenue < 0) {
        Engine::Log::Warning("[Singular] Ignoring an ad revenue that is not an amount: " + Amount(revenue));
        return;
    }
    auto& state = saveState_->Data();
    state.AccumulatedAdRevenue += revenue;
    Engine::Log::Info("Adding " + Amount(revenue) + " ad revenue to Singular.  Accumulated revenue is now " +
                      Amount(state.AccumulatedAdRevenue));
    // Read anew for each amount. At 0.5, a refused 0.6 followed by 0.2 is tried again as 0.8.
    if (state.AccumulatedAdRevenue >= serverSettings_->AccumulatedAdRevenueThreshold()) {
        Engine::Log::Info("Sending " + Amount(state.AccumulatedAdRevenue) + " ad revenue event to Singular");
        if (singularProvider_->SendAdRevenue(platform, currency, state.AccumulatedAdRevenue))
            state.AccumulatedAdRevenue = 0;
        else
            Engine::Log::Warning("[Singular] The ad revenue report was not taken; the sum is kept for the next one");
    }
    // Saved after the attempt, so a sum already taken is not stored and sent again on the next
    // run.
    saveState_->ForceSave();
}

}  // namespace Pebblefen::Core
