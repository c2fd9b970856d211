#pragma once
// The unlocking chest's action: the minutes left ("90m"), the gem price of finishing now, and a
// button that finishes it for that price (free once the price is 0).
#include <memory>

#include "board/InfoPanelSubView.h"

namespace Pebblefen::Board {

class IMergeTile;

class UnlockingView : public InfoPanelSubView {
public:
    void SetData(std::shared_ptr<IMergeTile> tile, int minutes, int rushCost);
    int RushCost() const { return rushCost_; }
    void OnClick() override;

private:
    std::shared_ptr<IMergeTile> tile_;
    int rushCost_ = 0;
};

}  // namespace Pebblefen::Board
