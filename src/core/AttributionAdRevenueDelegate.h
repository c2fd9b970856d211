#pragma once
// Adds up the advertising revenue the ad layer reports and sends it to the attribution service
// in lumps: each impression's revenue goes into the saved sum (saved at once), and when the sum
// reaches "AccumulatedAdRevenueThreshold" (0.5 by default) one report of the whole sum goes out
// and the sum starts again at 0.
//
//   0.2, 0.2   nothing sent, 0.4 kept
//   0.2        one report of 0.6, 0 kept
//
// A sum the SDK refuses (it has not started) is kept for the next report rather than lost, and
// a revenue that is no amount (negative, not finite) is ignored, so one bad value can't stop
// the reports for good.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/AttributionState.h"
#include "core/IAttributionServerSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Core {

class AttributionAnalyticsProvider;

class AttributionAdRevenueDelegate final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps = Di::Deps<IAttributionServerSettings, Framework::Data::ISaveManager<AttributionState>,
                          AttributionAnalyticsProvider>;

    AttributionAdRevenueDelegate(std::shared_ptr<IAttributionServerSettings> serverSettings,
                                 std::shared_ptr<Framework::Data::ISaveManager<AttributionState>> saveState,
                                 std::shared_ptr<AttributionAnalyticsProvider> singularProvider);
    ~AttributionAdRevenueDelegate() override;
    AttributionAdRevenueDelegate(const AttributionAdRevenueDelegate&) = delete;
    AttributionAdRevenueDelegate& operator=(const AttributionAdRevenueDelegate&) = delete;

    // Starts hearing the adapter's ad revenue.
    void Initialize() override;
    // Stops hearing it: the adapter lives in the app-wide container and outlives this one.
    void Dispose() override;

private:
    void OnAdRevenueEvent(std::string_view platform, std::string_view currency, double revenue);

    std::shared_ptr<IAttributionServerSettings> serverSettings_;
    std::shared_ptr<Framework::Data::ISaveManager<AttributionState>> saveState_;
    std::shared_ptr<AttributionAnalyticsProvider> singularProvider_;
    std::uint64_t listener_ = 0;
};

}  // namespace Pebblefen::Core
