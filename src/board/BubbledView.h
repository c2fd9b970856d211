#pragma once
// A bubbled tile's actions: the seconds left before it expires ("3599s"), the gem price and two
// buttons: pop for gems, and pop by a rewarded ad (shown only while ads are unlocked for
// "BubblePop", the price is at most AdWatchBubblePopGemThreshold and fewer than
// AdWatchBubblePopDailyMax ad pops were used today).
#include <memory>

#include "board/InfoPanelSubView.h"

namespace Pebblefen::Board {

class IMergeTile;

class BubbledView : public InfoPanelSubView {
public:
    void SetData(std::shared_ptr<IMergeTile> tile, int expiryTimeInSeconds, int popCost);
    void OnClick() override;
    void OnAdClick() override;

private:
    std::shared_ptr<IMergeTile> tile_;
    int popCost_ = 0;
};

}  // namespace Pebblefen::Board
