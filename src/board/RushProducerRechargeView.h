#pragma once
// An empty producer's actions: the minutes until it refills ("10m"), the gem price of refilling
// now and two buttons: rush for gems, and rush by a rewarded ad (shown only while ads are unlocked
// for "ProducerRush", the price is at most AdWatchProducerRushGemThreshold and fewer than
// AdWatchProducerRushDailyMax ad rushes were used today).
#include <memory>

#include "board/InfoPanelSubView.h"

namespace Pebblefen::Board {

class IMergeTile;

class RushProducerRechargeView : public InfoPanelSubView {
public:
    void SetData(std::shared_ptr<IMergeTile> tile, int rechargeTimeRemaining, int rushCost);
    void OnClick() override;
    void OnAdClick() override;

private:
    std::shared_ptr<IMergeTile> tile_;
    int rushCost_ = 0;
};

}  // namespace Pebblefen::Board
