#pragma once
// The ad layer's developer switches, off at start and held in memory only.
#include "framework/core/ICoreDebugSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {

class CoreDebugSettings final : public ICoreDebugSettings {
public:
    using Interfaces = Di::Interfaces<ICoreDebugSettings>;

    bool AlwaysFailAds() const override { return false; }
    bool UseTestAdPlacements() const override { return useTestAdPlacements_; }
    void SetUseTestAdPlacements(bool use) override { useTestAdPlacements_ = use; }

private:
    bool useTestAdPlacements_ = false;
};

}  // namespace Pebblefen::Framework::Core
