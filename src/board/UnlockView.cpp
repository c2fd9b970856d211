/*
 * Shows a locked chest's unlock time and turns a press into a StartUnlockTileCommand signal for
 * the chest it holds.
 */
#include "board/UnlockView.h"

#include <string>

#include "board/IMergeTile.h"
#include "board/StartUnlockTileCommand.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

// Given its services by the information panel that holds it.
PF_COMPONENT(UnlockView, "UnlockView",
             .Field("Button", SubViewField<UnlockView>(&InfoPanelSubView::Button))
                 .Field("AdButton", SubViewField<UnlockView>(&InfoPanelSubView::AdButton))
                 .Field("TimeText", SubViewField<UnlockView>(&InfoPanelSubView::TimeText))
                 .Field("CostText", SubViewField<UnlockView>(&InfoPanelSubView::CostText)));

// Minutes are printed as they come, with no change to hours: 90 gives "90m". The cost text is
// passed empty.
void UnlockView::SetData(std::shared_ptr<IMergeTile> tile, int minutes) {
    tile_ = std::move(tile);
    SetTexts(std::to_string(minutes) + "m", {});
}

// The tile is kept after the press, so another press fires again until SetData replaces it.
void UnlockView::OnClick() {
    if (tile_ && Services().Signals) Services().Signals->Fire(StartUnlockTileCommand::Signal{tile_});
}

}  // namespace Pebblefen::Board
