/*
 * Takes rush requests from the signal bus and sends each to one of two payments, an ad or gems,
 * both given the same callback. That callback, Finish, reports the rush, refills the producer,
 * saves the board and refreshes the panel. Requests are heard between Initialize and Dispose,
 * which also start and stop the ad payment.
 */
#include "board/ProducerTileRechargeCommand.h"

#include "board/BoardCommandSupport.h"
#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/MergeInfoPanel.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/PlayerState.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "producers/TileProducer.h"

namespace Pebblefen::Board {

// The ad payment is built from the members signals_ and commits_ because the parameters of those
// names have already been moved from; this works only while ad_ is declared after them.
ProducerTileRechargeCommand::ProducerTileRechargeCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
    std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Framework::Core::IntervalTimers> intervals,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Later<MergeGrid>> board,
    std::shared_ptr<Later<MergeInfoPanel>> panel, Di::Optional<Rewards::IRewardedVideoPlayer> ads,
    std::shared_ptr<Framework::Data::ISaveCommits> commits, Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)),
      analytics_(std::move(analytics)),
      board_(std::move(board)),
      panel_(std::move(panel)),
      commits_(std::move(commits)),
      ad_({Placement, &Data::PlayerState::AdWatchProducerRushDailyCount,
           &Data::PlayerState::LastAdWatchProducerRushReset},
          std::move(player), std::move(time), std::move(intervals), signals_, std::move(ads), commits_,
          std::move(texts)) {}

void ProducerTileRechargeCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
    ad_.Start();
}

void ProducerTileRechargeCommand::Dispose() {
    subscription_ = {};
    ad_.Stop();
}

void ProducerTileRechargeCommand::Invoke(const Signal& signal) {
    // A second request while an ad plays would start a second ad and count twice.
    if (ad_.IsPlaying() || !signal.SelectedTile) return;
    // The signal is captured by value, so its shared pointer keeps the tile alive if the callback
    // runs after Invoke has returned.
    auto finish = [this, signal] { Finish(signal); };
    if (signal.IsAdWatched) return ad_.Play(finish);
    PayGems(*signals_, commits_, Reason, signal.GemCost, PriceBelowOne::ThroughWallet, finish);
}

void ProducerTileRechargeCommand::Finish(const Signal& signal) {
    const auto& tile = signal.SelectedTile;
    MergeGrid* board = board_->Get();
    // Checked again here, since the board or the tile may have gone between the request and the
    // callback.
    if (!board || !tile->IsSpawned()) return;
    Engine::Log::Info("Rushed producer " + TileText(*tile));
    auto parameters = TileParameters(*tile);
    parameters.emplace_back("Method", signal.IsAdWatched ? "Ad" : "Spend");
    analytics_->Invoke(Core::PebblefenEvents::ProducerTileRechargeRushed, parameters);
    if (auto* producer = tile->TileProducer()) producer->RushRecharge();
    // Comes after the refill, so that the recorded tile carries the recharged state.
    RecordAndForceSave(*board, tile);
    if (auto* panel = panel_->Get()) panel->SetSelectedTile(tile);
}

}  // namespace Pebblefen::Board
