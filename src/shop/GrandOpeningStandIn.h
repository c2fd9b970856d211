#pragma once
// The grand opening as it answers with the feature off: never running. Bound by the shop's
// install until the event schedule's grand-opening mode binds IGrandOpening; then this file goes.
#include "platform/di/Deps.h"
#include "shop/IGrandOpening.h"

namespace Pebblefen::Shop {

class GrandOpeningStandIn final : public IGrandOpening {
public:
    using Interfaces = Di::Interfaces<IGrandOpening>;
    bool IsGrandOpeningActive() const override { return false; }
};

}  // namespace Pebblefen::Shop
