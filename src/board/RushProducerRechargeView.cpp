/*
 * Shows an empty producer's refill time and price, and turns both buttons into the same
 * ProducerTileRechargeCommand signal. SetData must come before a click, because the handlers work
 * from the tile and price it stored.
 */
#include "board/RushProducerRechargeView.h"

#include <string>

#include "board/IMergeTile.h"
#include "board/ProducerTileRechargeCommand.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

// Given its services by the information panel that holds it.
PF_COMPONENT(RushProducerRechargeView, "RushProducerRechargeView",
             .Field("Button", SubViewField<RushProducerRechargeView>(&InfoPanelSubView::Button))
                 .Field("AdButton", SubViewField<RushProducerRechargeView>(&InfoPanelSubView::AdButton))
                 .Field("TimeText", SubViewField<RushProducerRechargeView>(&InfoPanelSubView::TimeText))
                 .Field("CostText", SubViewField<RushProducerRechargeView>(&InfoPanelSubView::CostText)));

void RushProducerRechargeView::SetData(std::shared_ptr<IMergeTile> tile, int rechargeTimeRemaining, int rushCost) {
    tile_ = std::move(tile);
    rushCost_ = rushCost;
    SetTexts(std::to_string(rechargeTimeRemaining) + "m", std::to_string(rushCost));
    // A missing player record counts as no ad rushes used today.
    const int used = Services().Player ? Services().Player->Data().AdWatchProducerRushDailyCount : 0;
    ShowAdButton(ProducerTileRechargeCommand::Placement, rushCost, "AdWatchProducerRushGemThreshold",
                 "AdWatchProducerRushDailyMax", used);
}

void RushProducerRechargeView::OnClick() {
    // Sends the price last shown rather than a new one; a click while no tile is set does nothing.
    if (tile_ && Services().Signals)
        Services().Signals->Fire(ProducerTileRechargeCommand::Signal{.GemCost = rushCost_, .SelectedTile = tile_});
}

// The gem price travels with the ad request too, so IsAdWatched is what tells the two requests
// apart.
void RushProducerRechargeView::OnAdClick() {
    if (tile_ && Services().Signals)
        Services().Signals->Fire(
            ProducerTileRechargeCommand::Signal{.IsAdWatched = true, .GemCost = rushCost_, .SelectedTile = tile_});
}

}  // namespace Pebblefen::Board
