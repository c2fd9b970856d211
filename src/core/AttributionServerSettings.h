#pragma once
// Install attribution's view of the remote settings: the ad-revenue threshold of its report,
// read from the one settings store.
#include <memory>

#include "core/IAttributionServerSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Core {

class AttributionServerSettings final : public IAttributionServerSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    using Interfaces = Di::Interfaces<IAttributionServerSettings>;

    explicit AttributionServerSettings(std::shared_ptr<Core::IServerSettings> settings);

    // "AccumulatedAdRevenueThreshold", a float key, widened.
    double AccumulatedAdRevenueThreshold() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Core
