/*
 * Registers the undo button's view and its bindable fields, keeps the details of the last sold
 * tile, and turns a press into an UndoSellTileCommand signal.
 */
#include "board/UndoSellView.h"

#include <string>

#include "board/IMergeTile.h"
#include "board/UndoSellTileCommand.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

// Given its services by the information panel that holds it.
PF_COMPONENT(UndoSellView, "UndoSellView",
             .Field("Button", SubViewField<UndoSellView>(&InfoPanelSubView::Button))
                 .Field("AdButton", SubViewField<UndoSellView>(&InfoPanelSubView::AdButton))
                 .Field("TimeText", SubViewField<UndoSellView>(&InfoPanelSubView::TimeText))
                 .Field("CostText", SubViewField<UndoSellView>(&InfoPanelSubView::CostText)));

void UndoSellView::SetData(Data::TileType type, int level, std::optional<Data::ProducerState> producerState,
                           Cell position) {
    type_ = type;
    level_ = level;
    producerState_ = std::move(producerState);
    position_ = position;
}

void UndoSellView::OnClick() {
    // Without a signal bus the tile stays held, so a later press can still take it back.
    if (type_ == Data::TileType::None || !Services().Signals) return;
    const UndoSellTileCommand::Signal signal{
        .Level = level_, .Type = type_, .ProducerState = producerState_, .Position = position_};
    // Emptied before Fire, so that a press or a SetData made while the signal is handled finds the
    // view already cleared and is not overwritten. The signal above holds its own copies.
    SetData(Data::TileType::None, 0, std::nullopt, Cell{});
    Services().Signals->Fire(signal);
}

}  // namespace Pebblefen::Board
