/*
 * Pops a bubble once it is paid for with gems or a rewarded ad, or swaps an expired one for
 * another tile. A Signal from the bus reaches Invoke, which chooses the payment and hands it
 * OnSuccess as the callback. OnSuccess then reports the event, changes the board, saves, and
 * updates the information panel if there is one.
 */
#include "board/PopBubbleCommand.h"

#include "board/BoardCommandSupport.h"
#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/MergeInfoPanel.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Board {

// ad_ is given the members signals_ and commits_ because the parameters of those names are already
// moved from; this relies on both being declared before ad_ in the class.
PopBubbleCommand::PopBubbleCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
    std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Framework::Core::IntervalTimers> intervals, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
    std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
    Di::Optional<Rewards::IRewardedVideoPlayer> ads, std::shared_ptr<Framework::Data::ISaveCommits> commits,
    Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)),
      data_(std::move(data)),
      analytics_(std::move(analytics)),
      board_(std::move(board)),
      panel_(std::move(panel)),
      commits_(std::move(commits)),
      ad_({Placement, &Data::PlayerState::AdWatchBubblePopDailyCount, &Data::PlayerState::LastAdWatchBubblePopReset},
          std::move(player), std::move(time), std::move(intervals), signals_, std::move(ads), commits_,
          std::move(texts)) {}

void PopBubbleCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
    ad_.Start();
}

void PopBubbleCommand::Dispose() {
    subscription_ = {};
    ad_.Stop();
}

void PopBubbleCommand::Invoke(const Signal& signal) {
    if (ad_.IsPlaying() || !signal.SelectedTile) return;
    // The lambda copies the signal, and with it the shared tile pointer, so the tile object stays
    // alive until an ad has ended.
    auto success = [this, signal] { OnSuccess(signal); };
    if (signal.IsAdWatched) return ad_.Play(success);
    PayGems(*signals_, commits_, Reason, signal.GemCost, PriceBelowOne::Free, success);
}

void PopBubbleCommand::OnSuccess(const Signal& signal) {
    const auto& tile = signal.SelectedTile;
    MergeGrid* board = board_->Get();
    if (!board || !tile->IsSpawned()) return;
    Engine::Log::Info("Complete popping of bubble " + TileText(*tile));
    auto parameters = TileParameters(*tile);
    parameters.emplace_back("Method", signal.IsAdWatched ? "Ad" : "Spend");
    analytics_->Invoke(signal.IsExpired ? Core::PebblefenEvents::BubbleExpired : Core::PebblefenEvents::BubblePopped,
                       parameters);
    MergeInfoPanel* panel = panel_->Get();
    if (signal.IsExpired) {
        const Data::BubbleData& bubble = data_->TileConfig().BubbleConfig;
        // Cell and centre are read before Destroy, while the tile still has its place; the new
        // tile then goes to that same spot.
        const Cell cell = tile->GridPosition();
        const Engine::Vec2 centre = board->CellCenter(cell);
        tile->HighlightSelf(false);
        tile->Destroy(true);
        if (auto made = board->PlaceNewTile(
                {.Type = bubble.ExpiredTileTypeReward, .Level = bubble.ExpiredTileLevelReward}, centre))
            made->Animate();
        // Reached even when PlaceNewTile returned nothing, so the bubble's removal is saved in
        // that case too.
        board->ForceBoardSave();
        if (panel) panel->ClearSelectedTile();
        return;
    }
    // The bubble time is cleared before UpdateTile and the save, so both work from the popped
    // state.
    tile->SetBubbleSpawnTime(IMergeTile::SaveTime::min());
    tile->UpdateTile();
    tile->Animate();
    RecordAndForceSave(*board, tile);
    // Listeners and the panel are told last, when the tile is already changed and the save call
    // has returned.
    signals_->Fire(MergeGrid::GridUpdatedSignal{board->ActiveGridConfig()});
    if (panel) panel->SetSelectedTile(tile);
}

}  // namespace Pebblefen::Board
