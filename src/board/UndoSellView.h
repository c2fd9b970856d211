#pragma once
// After a sale: one button that takes the sale back. It holds the sold tile until pressed (then it
// empties itself, so a second press does nothing) or refilled by the next sale.
#include <memory>
#include <optional>

#include "board/BoardCells.h"
#include "board/InfoPanelSubView.h"
#include "data/TileType.h"
#include "data/records/ProducerState.h"

namespace Pebblefen::Board {

class IMergeTile;

class UndoSellView : public InfoPanelSubView {
public:
    void SetData(Data::TileType type, int level, std::optional<Data::ProducerState> producerState, Cell position);
    bool HoldsTile() const { return type_ != Data::TileType::None; }
    void OnClick() override;

private:
    Data::TileType type_ = Data::TileType::None;
    int level_ = 0;
    std::optional<Data::ProducerState> producerState_;
    Cell position_;
};

}  // namespace Pebblefen::Board
