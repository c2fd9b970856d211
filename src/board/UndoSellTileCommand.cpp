/*
 * Reverses a sale by charging the sell price, reporting the undo, putting the tile on the board or
 * in the reward queue, and saving. The constructor subscribes to the signal, and each one ends in
 * the four-argument Invoke. The signal carries no price: it is worked out again from the level, so
 * the charge matches the sale only while CalculateSellPrice gives the same result for that level.
 */
#include "board/UndoSellTileCommand.h"

#include "board/BoardCommandSupport.h"
#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/RewardQueueCommand.h"
#include "board/TileEffects.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/MergeGridData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CostCalculator.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Board {

UndoSellTileCommand::UndoSellTileCommand(std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                         std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                         std::shared_ptr<Later<MergeGrid>> board,
                                         std::shared_ptr<RewardQueueCommand> queue,
                                         std::shared_ptr<TileEffects> effects,
                                         std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      wallet_(std::move(wallet)),
      player_(std::move(player)),
      analytics_(std::move(analytics)),
      board_(std::move(board)),
      queue_(std::move(queue)),
      effects_(std::move(effects)),
      commits_(std::move(commits)) {
    // The handler captures this. subscription_ is the last member declared, so it is destroyed
    // first, while the services that Invoke uses still exist.
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void UndoSellTileCommand::Invoke(Data::TileType type, int level,
                                 const std::optional<Data::ProducerState>& producerState, Cell position) {
    MergeGrid* board = board_->Get();
    // Leaves before the charge, so with no board or a None type the balance stays untouched.
    if (!board || type == Data::TileType::None) return;
    Engine::Log::Info("Undo Sell Item ");
    const int price = Rewards::CostCalculator{}.CalculateSellPrice(level);
    // Must stay above the first change: as a local it lives until the method returns, so it spans
    // the charge, the tile and both saves.
    auto commit = BoardCommit(commits_);
    wallet_->ModifyBalance(Data::CurrencyType::Coins, static_cast<float>(-price), Reason, "None");
    analytics_->Invoke(
        Core::PebblefenEvents::UndoSellItem,
        {{"Type", Data::ToString(type)}, {"Level", std::to_string(level)}, {"Price", std::to_string(price)}});
    if (board->IsFull()) {
        // A tile that had no producer state is queued with seed 0.
        queue_->Push(type, level, -1, -1, "None", producerState ? producerState->Seed : 0);
        // The highlight goes off first, because SelectedTile() no longer leads to this tile once
        // the selection is cleared.
        if (const auto& selected = board->SelectedTile()) selected->HighlightSelf(false);
        board->SetSelectedTile(nullptr);
    } else {
        Data::MergeTileData data;
        data.Type = type;
        data.Level = level;
        data.ProducerState = producerState;
        if (auto tile = board->PlaceNewTile(data, board->CellCenter(position))) {
            if (effects_) effects_->Play(*tile, TileEffects::ShrineClear);
            tile->HighlightSelf(true);
        }
    }
    // The player record and the board are saved separately, so both must be forced while the
    // commit is alive.
    player_->ForceSave();
    board->ForceBoardSave();
}

}  // namespace Pebblefen::Board
