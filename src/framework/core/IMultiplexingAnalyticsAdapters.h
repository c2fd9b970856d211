#pragma once
// The adapters behind the analytics facade, in the order every call reaches them.
#include <memory>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"

namespace Pebblefen::Framework::Core {

class IMultiplexingAnalyticsAdapters {
public:
    virtual ~IMultiplexingAnalyticsAdapters() = default;
    virtual const std::vector<std::shared_ptr<IAnalyticsProvider>>& Get() const = 0;
};

}  // namespace Pebblefen::Framework::Core
