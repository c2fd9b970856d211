/*
 * Fills the information panel for a bubbled tile and turns its two buttons into one kind of
 * signal. SetData must come first: it keeps the tile and price that both clicks send, so the price
 * fired is the one last shown. Without a tile a click does nothing.
 */
#include "board/BubbledView.h"

#include <chrono>
#include <string>

#include "board/IMergeTile.h"
#include "board/PopBubbleCommand.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

// Given its services by the information panel that holds it.
PF_COMPONENT(BubbledView, "BubbledView",
             .Field("Button", SubViewField<BubbledView>(&InfoPanelSubView::Button))
                 .Field("AdButton", SubViewField<BubbledView>(&InfoPanelSubView::AdButton))
                 .Field("TimeText", SubViewField<BubbledView>(&InfoPanelSubView::TimeText))
                 .Field("CostText", SubViewField<BubbledView>(&InfoPanelSubView::CostText)));

void BubbledView::SetData(std::shared_ptr<IMergeTile> tile, int expiryTimeInSeconds, int popCost) {
    tile_ = std::move(tile);
    popCost_ = popCost;
    // Whole seconds since the bubble appeared are subtracted, with the fraction cut off: 3600 with
    // 1.5 s gone gives 3600 - 1, shown as "3599s". Without a tile or time provider the full time
    // shows.
    long long left = expiryTimeInSeconds;
    if (tile_ && Services().Time)
        left -=
            std::chrono::duration_cast<std::chrono::seconds>(Services().Time->Now() - tile_->BubbleSpawnTime()).count();
    SetTexts(std::to_string(left) + "s", std::to_string(popCost));
    // Without player state the day's ad pops count as 0.
    const int used = Services().Player ? Services().Player->Data().AdWatchBubblePopDailyCount : 0;
    ShowAdButton(PopBubbleCommand::Placement, popCost, "AdWatchBubblePopGemThreshold", "AdWatchBubblePopDailyMax",
                 used);
}

void BubbledView::OnClick() {
    if (tile_ && Services().Signals)
        Services().Signals->Fire(PopBubbleCommand::Signal{.SelectedTile = tile_, .GemCost = popCost_});
}

void BubbledView::OnAdClick() {
    if (tile_ && Services().Signals)
        Services().Signals->Fire(
            PopBubbleCommand::Signal{.SelectedTile = tile_, .IsAdWatched = true, .GemCost = popCost_});
}

}  // namespace Pebblefen::Board
