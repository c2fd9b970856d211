#pragma once
// Moves the heads-up display for a banner ad at the bottom of the screen, and back.
namespace Pebblefen::Framework::Ui {

class IBannerPositionView {
public:
    virtual ~IBannerPositionView() = default;
    virtual void LowerBannerPosition(float bannerHeight) = 0;
    virtual void RaiseBannerPosition() = 0;
};

}  // namespace Pebblefen::Framework::Ui
