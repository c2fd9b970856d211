#pragma once
// The game shows no banner over its HUD: both moves do nothing, so the bars stay where they are.
#include "framework/ui/IBannerPositionView.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Ui {

class BannerPositionView final : public Framework::Ui::IBannerPositionView {
public:
    using Deps = Di::Deps<>;
    using Interfaces = Di::Interfaces<Framework::Ui::IBannerPositionView>;
    void LowerBannerPosition(float) override {}
    void RaiseBannerPosition() override {}
};

}  // namespace Pebblefen::Ui
