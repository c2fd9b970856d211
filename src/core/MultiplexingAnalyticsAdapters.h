#pragma once
// The game's adapters behind the analytics facade, in the order every call reaches them: the
// game's own event pipeline, the analytics backend, then install attribution when it is bound.
#include <memory>
#include <vector>

#include "core/AttributionAnalyticsProvider.h"
#include "core/RawAnalyticsProvider.h"
#include "framework/core/BackendAnalyticsProvider.h"
#include "framework/core/IMultiplexingAnalyticsAdapters.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {

class MultiplexingAnalyticsAdapters final : public Framework::Core::IMultiplexingAnalyticsAdapters {
public:
    using Deps = Di::Deps<RawAnalyticsProvider, Framework::Core::BackendAnalyticsProvider,
                          Di::Optional<Core::AttributionAnalyticsProvider>>;
    using Interfaces = Di::Interfaces<Framework::Core::IMultiplexingAnalyticsAdapters>;

    MultiplexingAnalyticsAdapters(std::shared_ptr<RawAnalyticsProvider> raw,
                                  std::shared_ptr<Framework::Core::BackendAnalyticsProvider> firebase,
                                  Di::Optional<Core::AttributionAnalyticsProvider> attribution = {})
        : adapters_{std::move(raw), std::move(firebase)} {
        if (attribution) adapters_.push_back(attribution.Shared());
    }

    const std::vector<std::shared_ptr<Framework::Core::IAnalyticsProvider>>& Get() const override { return adapters_; }

private:
    std::vector<std::shared_ptr<Framework::Core::IAnalyticsProvider>> adapters_;
};

}  // namespace Pebblefen::Core
