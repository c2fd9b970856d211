/*
 * Carries out a sale as one run: it prices the tile, reports and records the sale, credits the
 * coins, removes the tile and forces both saves. Everything that reads the tile comes before
 * Destroy, and the commit is opened before the balance changes.
 */
#include "board/SellTileCommand.h"

#include "board/BoardCommandSupport.h"
#include "board/IMergeTile.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/MergeGridVfx.h"
#include "board/MergeInfoPanel.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/ConsumeData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CostCalculator.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardHistory.h"

namespace Pebblefen::Board {

SellTileCommand::SellTileCommand(std::shared_ptr<Di::SignalBus> signals,
                                 std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                 std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                 std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                 std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                                 std::shared_ptr<MergeGridVfx> vfx, Di::Optional<Rewards::RewardHistory> history,
                                 std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      wallet_(std::move(wallet)),
      player_(std::move(player)),
      analytics_(std::move(analytics)),
      board_(std::move(board)),
      panel_(std::move(panel)),
      vfx_(std::move(vfx)),
      history_(std::move(history)),
      commits_(std::move(commits)) {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void SellTileCommand::Invoke(const std::shared_ptr<IMergeTile>& tile) {
    MergeGrid* board = board_->Get();
    // A tile that is no longer spawned is refused, so a repeated signal for a sold tile pays
    // nothing more.
    if (!tile || !board || !tile->IsSpawned()) return;
    Engine::Log::Info("Sell Item " + TileText(*tile));
    const int price = Rewards::CostCalculator{}.CalculateSellPrice(tile->Level());
    auto parameters = TileParameters(*tile);
    parameters.emplace_back("Price", std::to_string(price));
    analytics_->Invoke(Core::PebblefenEvents::SellItem, parameters);
    if (history_) history_->RecordTile(Data::RewardHistoryKind::Sold, tile->Type(), tile->Level());
    tile->HighlightSelf(false);
    if (auto* panel = panel_->Get()) panel->SellSelectedTile(tile);
    const Engine::Vec2 from = board->CellCenter(tile->GridPosition());

    // Held to the end of the function, so the credit, the removal and both forced saves fall
    // within its scope.
    auto commit = BoardCommit(commits_);
    if (price != 0) {
        // Each paid sale gets its own key: two quick sales use SellTile-1 and SellTile-2, so the
        // first effect to land does not release the other's hold.
        const std::string key = "SellTile-" + std::to_string(++sales_);
        // The hold goes out before the balance changes; the other way round, the bar could show
        // the new figure before the coins arrive.
        signals_->Fire(Rewards::CurrencyDisplayHold::HoldSignal{key, {{Data::CurrencyType::Coins, price}}});
        wallet_->ModifyBalance(Data::CurrencyType::Coins, static_cast<float>(price), Reason, "None");
        // Captures copies instead of this, so the effect can still call it after Invoke has
        // returned.
        auto release = [signals = signals_, key, price] {
            signals->Fire(Rewards::CurrencyDisplayHold::ReleaseSignal{key, Data::CurrencyType::Coins, price, true});
        };
        // With no effect to wait for, the hold is released at once.
        if (vfx_)
            vfx_->PlayCurrencyEffect(Data::ConsumeData{.Type = Data::ConsumeData::ConsumeType::Gold, .Amount = price},
                                     from, release);
        else
            release();
    } else if (vfx_) {
        vfx_->SpawnExplosion(*tile);
    }
    tile->Destroy(true);
    player_->ForceSave();
    board->ForceBoardSave();
}

}  // namespace Pebblefen::Board
