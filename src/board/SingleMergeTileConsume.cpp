// Tapping a consumable away: the tile leaves the board and pays in the same frame (one save
// commit), then plays out; sunshine pulls in its equal neighbours and cleans slime nearby.
#include <memory>

#include "board/MergeGrid.h"
#include "board/MergeGridVfx.h"
#include "board/SingleMergeTile.h"
#include "board/TileConsumption.h"
#include "board/TileEffects.h"
#include "core/ISendAnalyticsCommand.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WorldTransform.h"

namespace Pebblefen::Board {

// Runs in three stages: settle the payout, take the tile off the board and credit it, then play
// the visuals. Both the sunshine path and the currency path end in FinishConsumption, which gives
// the object back.
void SingleMergeTile::ConsumeTile() {
    if (!consumeData_ || !board_ || isDestroying_) return;
    if (!consumption_) {
        Engine::Log::Error("[SingleMergeTile] Nothing pays for consumed items here: " + ToString(type_) + " stays");
        return;
    }
    // What the tap pays is settled first: an item nothing may credit stays on the board.
    auto plan = consumption_->Resolve(consumption_->DrawRecord(*consumeData_));
    // Nothing has been changed up to here, so a missing plan leaves the tile on the board and
    // still tappable.
    if (!plan) return;

    // Set before the removal so that a second call stops at the guard above; FinishConsumption
    // also requires it later.
    isDestroying_ = true;
    isClickBlocked_ = true;
    HighlightSelf(false);
    board_->ClearAllHighlightedTiles();
    board_->SetSelectedTile(nullptr);
    SetOrder(TileSprite, TileLayerOffset() + DefaultTileSortingLayer + 1);
    const Engine::Vec2 at = originalPosition_;
    const Cell cell = gridPosition_;
    MergeGrid* board = board_;
    // The callback captures copies of the board pointer and the position, so it reads no tile
    // fields while the tile is being removed.
    consumption_->RemoveAndCredit(*plan, [board, at] {
        board->RemoveTile(at, true);
        board->ForceBoardSave();
    });

    PlayEffect(TileEffects::SmallSparkle, false);
    Show(MaxMergeSprite, false);
    SetTileSpriteShown(false);
    if (analytics_) {
        Framework::Core::EventParameters parameters{{"Type", Data::ToString(type_)}, {"Level", std::to_string(level_)}};
        analytics_->Invoke(std::string_view("TileConsume"), parameters);
    }

    if (plan->Record.Type == Data::ConsumeData::ConsumeType::Sunshine) {
        GetRuntime().Scheduler().Start(ConsumeSunshine(plan->Record, cell, at), Lifetime(), "sunshine");
        return;
    }
    // The landing may run long after this method returns, so the callback owns the tile, the
    // consumption service and its own copy of the plan.
    auto self = std::static_pointer_cast<SingleMergeTile>(shared_from_this());
    auto consumption = consumption_;
    auto landed = [self, consumption, plan = *plan] {
        consumption->Release(plan);
        self->FinishConsumption();
    };
    // With no effects to wait for, the landing runs at once, so the plan is still released and the
    // tile still finishes.
    if (!vfx_) return landed();
    Engine::Vec2 from = at;
    if (auto* camera = MergeCamera()) from = camera->WorldToScreen(at);
    vfx_->PlayCurrencyEffect(plan->Record, from, std::move(landed));
}

void SingleMergeTile::FinishConsumption() {
    // Both flags must hold, so a late landing does nothing to a tile that has already been
    // despawned.
    if (isSpawned_ && isDestroying_) DestroyInternal();
}

Async::Task<void> SingleMergeTile::ConsumeSunshine(Data::ConsumeData record, Cell cell, Engine::Vec2 at) {
    auto& scheduler = GetRuntime().Scheduler();
    MergeGrid* board = board_;
    const Data::TileType type = type_;
    const int level = level_;
    // Equal sunshine next to this one (which has left the board) joins it.
    const TileMap group = board->FindAdjacentMatching(
        at, [type, level](IMergeTile& t) { return t.Type() == type && t.Level() == level; });
    // Counts the neighbours only, since this tile is already off the board.
    const int g = static_cast<int>(group.size());
    for (const auto& [pulledCell, tile] : group) {
        // Leaves the board when it arrives.
        const auto groupCell = pulledCell;
        std::shared_ptr<IMergeTile> pulled = tile;
        if (tweener_)
            tweener_->MoveLocal(pulled->Object(), Engine::LocalPositionFor(pulled->Object(), at), 1)
                .SetEase(Engine::Ease::InOutQuart)
                .OnComplete([board, groupCell, pulled] {
                    // The tile may have been despawned during its flight; the shared pointer keeps
                    // the object valid but not spawned.
                    if (!pulled->IsSpawned()) return;
                    // Another tile may occupy the cell by now, so it is cleared only if it still
                    // holds the pulled one.
                    if (board->GetTile(board->CellCenter(groupCell)) == pulled)
                        board->RemoveTile(board->CellCenter(groupCell), true);
                    board->ForceBoardSave();
                    pulled->Destroy(false);
                });
    }
    // The wait equals the length of the pull tweens; a lone sunshine skips it.
    if (g >= 1) {
        co_await scheduler.Delay(1);
        PlayEffect(TileEffects::ShrineClear, false);
    }
    // Each neighbour adds one and also multiplies the amount: with g = 2 and an amount of 3 this
    // passes 2 + 3 * 3 = 11, and with g = 0 just 3.
    const std::vector<Engine::Vec2> cleaned = board->CleanSlimedTiles(cell, g + record.Amount * (g + 1));
    board->ForceBoardSave();
    for (const Engine::Vec2& position : cleaned) {
        MergeTileEffect* effect = effects_ ? effects_->Play(*this, TileEffects::SunshineTileEffect, false) : nullptr;
        // The cleaning is already saved, so a missing effect or tweener costs only the flight to
        // that cell.
        if (!effect || !tweener_) continue;
        Engine::GameObject& object = *effect->Owner();
        Engine::SetWorldPosition(object, at);
        tweener_->MoveLocal(object, Engine::LocalPositionFor(object, position), 1).SetEase(Engine::Ease::InOutQuart);
    }
    FinishConsumption();
}

}  // namespace Pebblefen::Board
