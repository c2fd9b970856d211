/*
 * Shows a tile's sell price and, on a click, asks for the sale through the signal bus. SetData
 * keeps the tile that OnClick later sends, so a click before it, or after a null tile, does
 * nothing.
 */
#include "board/PanelSellView.h"

#include <string>

#include "board/IMergeTile.h"
#include "board/SellTileCommand.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

// Given its services by the information panel that holds it.
PF_COMPONENT(PanelSellView, "PanelSellView",
             .Field("Button", SubViewField<PanelSellView>(&InfoPanelSubView::Button))
                 .Field("AdButton", SubViewField<PanelSellView>(&InfoPanelSubView::AdButton))
                 .Field("TimeText", SubViewField<PanelSellView>(&InfoPanelSubView::TimeText))
                 .Field("CostText", SubViewField<PanelSellView>(&InfoPanelSubView::CostText)));

void PanelSellView::SetData(std::shared_ptr<IMergeTile> tile, int price) {
    tile_ = std::move(tile);
    SetTexts({}, std::to_string(price));
}

void PanelSellView::OnClick() {
    // The shown price is not passed on; the signal is built from the tile alone.
    if (tile_ && Services().Signals) Services().Signals->Fire(SellTileCommand::Signal{tile_});
}

}  // namespace Pebblefen::Board
