/*
 * Shows an unlocking chest's time left and rush price, and turns a press into a
 * CompleteUnlockTileCommand signal that carries both the tile and that price.
 */
#include "board/UnlockingView.h"

#include <string>

#include "board/CompleteUnlockTileCommand.h"
#include "board/IMergeTile.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

// Given its services by the information panel that holds it.
PF_COMPONENT(UnlockingView, "UnlockingView",
             .Field("Button", SubViewField<UnlockingView>(&InfoPanelSubView::Button))
                 .Field("AdButton", SubViewField<UnlockingView>(&InfoPanelSubView::AdButton))
                 .Field("TimeText", SubViewField<UnlockingView>(&InfoPanelSubView::TimeText))
                 .Field("CostText", SubViewField<UnlockingView>(&InfoPanelSubView::CostText)));

void UnlockingView::SetData(std::shared_ptr<IMergeTile> tile, int minutes, int rushCost) {
    tile_ = std::move(tile);
    // The same number is kept and shown, so the signal carries the price the player saw until
    // SetData is called again.
    rushCost_ = rushCost;
    SetTexts(std::to_string(minutes) + "m", std::to_string(rushCost));
}

// Nothing is fired before SetData has given a tile, or without a signal bus.
void UnlockingView::OnClick() {
    if (tile_ && Services().Signals)
        Services().Signals->Fire(CompleteUnlockTileCommand::Signal{.SelectedTile = tile_, .GemCost = rushCost_});
}

}  // namespace Pebblefen::Board
