#pragma once
// The sell action beside the panel's description: the coins the tile sells for and a button that
// sells it. (Stands in for the item-information SellView until that view implements the same.)
#include <memory>

#include "board/InfoPanelSubView.h"

namespace Pebblefen::Board {

class IMergeTile;

class PanelSellView : public InfoPanelSubView {
public:
    void SetData(std::shared_ptr<IMergeTile> tile, int price);
    void OnClick() override;

private:
    std::shared_ptr<IMergeTile> tile_;
};

}  // namespace Pebblefen::Board
