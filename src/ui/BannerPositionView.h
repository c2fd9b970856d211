#pragma once
// The game shows no banner over its HUD: both moves do nothing, so the bars stay where they are.
#include "framework/ui/IBannerPositionView.h"
#include "platform/di/Deps.h"

namespace Pebblefen {

class BannerPositionView final : public Tesk::Core::Views::IBannerPositionView {
public:
    using Deps = Di::Deps<>;
    using Interfaces = Di::Interfaces<Tesk::Core::Views::IBannerPositionView>;
    void LowerBannerPosition(float) override {}
    void RaiseBannerPosition() override {}
};

}  // namespace Pebblefen
