#pragma once
// Install attribution's view of the remote settings: the ad-revenue threshold of its report,
// read from the one settings store.
#include <memory>

#include "core/IAttributionServerSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Scripts {
class IServerSettings;
}

namespace Pebblefen::External::Singular {

class AttributionServerSettings final : public IAttributionServerSettings {
public:
    using Deps = Di::Deps<Scripts::IServerSettings>;
    using Interfaces = Di::Interfaces<IAttributionServerSettings>;

    explicit AttributionServerSettings(std::shared_ptr<Scripts::IServerSettings> settings);

    // "AccumulatedAdRevenueThreshold", a float key, widened.
    double AccumulatedAdRevenueThreshold() override;

private:
    std::shared_ptr<Scripts::IServerSettings> settings_;
};

}  // namespace Pebblefen::External::Singular
