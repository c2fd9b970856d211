// The board item as a producer: taps and holds that spend energy and drop items, passive
// production, placing or queueing items, and the end of exhausted producers (SingleMergeTile.h).
#include <numeric>

#include "board/MergeGrid.h"
#include "board/MergeGridVfx.h"
#include "board/RewardQueueCommand.h"
#include "board/SingleMergeTile.h"
#include "board/TileEffects.h"
#include "core/EventAggregator.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Camera.h"
#include "producers/TileProducer.h"
#include "rewards/CurrencyTracker.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Board {

void SingleMergeTile::ProduceItem() {
    ProduceCore([this](const Produced& item) -> std::shared_ptr<IMergeTile> {
        Data::MergeTileData data;
        data.Type = item.Type;
        data.Level = item.Level;
        return board_->FlyNewTile(data, originalPosition_);
    });
}

// Passive production uses this form, having already chosen the free cell; the other one leaves the
// landing place to the board.
void SingleMergeTile::ProduceItem(Cell targetGridPos) {
    ProduceCore([this, targetGridPos](const Produced& item) -> std::shared_ptr<IMergeTile> {
        Data::MergeTileData data;
        data.Type = item.Type;
        data.Level = item.Level;
        return board_->FlyNewTileOnto(targetGridPos, data, originalPosition_);
    });
}

// The shared path of tapped, held and passive production: check supply, lock and energy, draw an
// item, place it through makeTile, then pay and save. It returns nothing, so a caller that must
// know whether it worked compares the supply before and after.
void SingleMergeTile::ProduceCore(const std::function<std::shared_ptr<IMergeTile>(const Produced&)>& makeTile) {
    using Status = Data::ProducerState::UnlockStatusType;
    if (!board_ || !tileProducer_ || !producerState_ || producerState_->Supply < 1) return;
    const Data::ProducerData& data = tileProducer_->Data();
    if (data.UnlockCost > 0 && producerState_->UnlockStatus != Status::Unlocked) {
        Engine::Log::Info("Producer must be unlocked first");
        return;
    }
    const int boostLevel = playerState_->Data().EnergyBoostLevel;
    int boost = 0, surcharge = 0;
    // The boost applies only to rechargeable producers that cost energy. Boost levels 1, 2 and 3
    // add 1, 3 and 5 energy, so a producer costing 1 takes 2, 4 or 6 and its items come out 1, 2
    // or 3 levels higher.
    if (boostLevel >= 1 && data.ProducerEnergyCost >= 1 && data.IsRechargable) {
        boost = boostLevel;
        surcharge = 2 * boostLevel - 1;
    }
    const int cost = data.ProducerEnergyCost + surcharge;
    // A producer with no energy cost skips the balance check and works at a balance of 0.
    if (data.ProducerEnergyCost >= 1 && wallet_->EnergyBalance() < cost) {
        Engine::Log::Info("Not enough energy to produce item " + std::to_string(wallet_->EnergyBalance()) + " < " +
                          std::to_string(data.ProducerEnergyCost));
        // The buy-energy view comes with the shop; until then the player is told.
        if (signals_->IsDeclared<Ui::SignalView::ShowViewSignal>())
            signals_->Fire(Ui::SignalView::ShowViewSignal{
                .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
                .Data = std::any(
                    Ui::MessageData{.Title = "Out of energy", .Message = "You need more energy to do that."})});
        return;
    }
    Produced produced;
    try {
        auto item = tileProducer_->ProduceTile();
        if (!item || item->Type == Data::TileType::None) {
            // Nothing given: its draw has nothing left (a grouped draw gives each group once), or
            // an entry that is no item (a currency in a tile producer).
            Engine::Log::Error("[SingleMergeTile] " + ToString(type_) + " L" + std::to_string(level_) +
                               " had nothing left to give");
            PostProducedItem();
            return;
        }
        produced.Type = item->Type;
        // The boost cannot pass the end of the chain: a level 1 draw with boost 2 and last level 2
        // gives level 2. The inner max keeps the level from going below 0 when LastLevel is
        // negative.
        produced.Level = std::min(item->Level + boost, std::max(0, LastLevel(item->Type)));
        produced.Weight = item->Weight;
        if (aggregator_)
            aggregator_->BatchEvent(Core::PebblefenEvents::TileDrop,
                                    ToString(produced.Type) + std::to_string(produced.Level), 1, 0, "None");
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[SingleMergeTile] Producing from " + ToString(type_));
        PostProducedItem();
        return;
    }
    // The energy, the supply and the new item are one exchange: the board record (the item and
    // the producer's state) and the player record (the energy) go to disk in one commit, old or
    // new together. What the producer's end changes (an exhausted one converted or gone) joins it.
    MergeGrid* board = board_;
    // Opened before the item is placed and held until the method returns, so an event tile added
    // by PostProducedItem belongs to the same commit.
    auto commit = board->BeginCommit();
    std::shared_ptr<IMergeTile> tile;
    try {
        Haptic(false);
        BounceTile();
        tile = makeTile(produced);
        if (tile && !tileProducer_->IsOpeningItem() && data.ProducedItems) {
            // Compares the item's weight with the sum of all weights: 5 out of 100 is a share of
            // 0.05. The total > 0 test keeps the division from running on an empty or weightless
            // list.
            const int total = std::accumulate(data.ProducedItems->begin(), data.ProducedItems->end(), 0,
                                              [](int sum, const auto& i) { return sum + i.Weight; });
            // A rare draw: "Lucky!" floats over where the new item lands.
            if (total > 0 && static_cast<float>(produced.Weight) / static_cast<float>(total) < LuckyShare)
                ShowLucky(*tile);
        }
        // Energy is taken only once the item exists; when makeTile gives none, the player pays
        // nothing.
        if (tile) wallet_->ModifyEnergy(-cost, surcharge > 0 ? "SpawnItemBoosted" : "SpawnItem", "None");
    } catch (...) {
        PostProducedItem();
        throw;
    }
    // The producer may leave the board here: only `board` is used afterwards.
    PostProducedItem(tile != nullptr);
    if (tile) {
        // Producer states are synced before the board is saved, so that the saved record holds the
        // supply that goes with the new item.
        board->SyncProducerStates();
        board->ForceBoardSave();
        board->ForcePlayerSave();
    }
}

// The new item is still in flight, so its target position is used rather than its current one. If
// the target cannot be read, the text appears over the producer.
void SingleMergeTile::ShowLucky(IMergeTile& tile) {
    auto* made = dynamic_cast<BaseMergeTile*>(&tile);
    const Engine::Vec2 world = made ? made->TargetPosition() : WorldPosition();
    auto* camera = MergeCamera();
    if (vfx_ && camera) vfx_->ShowLucky(camera->WorldToScreen(world));
}

// Runs after each draw, including failed ones. The event tile comes before the exhaustion check,
// because that check may convert or destroy this producer, whose data and cell the event tile
// needs.
void SingleMergeTile::PostProducedItem(bool produced) {
    // A running producer-tile event may add its own tile next to what was made: only producers
    // that cost energy roll for it, at the energy boost's level, capped at its chain's last.
    if (produced && tileProducer_ && eventTile_) {
        const Data::ProducerData& data = tileProducer_->Data();
        if (data.ProducerEnergyCost >= 1) {
            if (auto* eventTile = eventTile_->Get()) {
                const int boostLevel = playerState_->Data().EnergyBoostLevel;
                const int boost = boostLevel > 0 && data.IsRechargable ? boostLevel : 0;
                Data::TileType type = Data::TileType::None;
                int level = 0, maxLevel = 0;
                if (eventTile->ShouldProduceTile(type, level, maxLevel) && type != Data::TileType::None)
                    SpawnOrRewardTile(gridPosition_, type, std::min(maxLevel, level + boost));
            }
        }
    }
    TryClearExhaustedProducer();
}

// Places an item in a free cell found from the given one, flying out from that cell's centre. On a
// full board the item goes to the reward queue instead.
void SingleMergeTile::SpawnOrRewardTile(Cell cell, Data::TileType type, int level) {
    auto free = board_->GetEmptyGridLocation(cell, false);
    if (!free) {
        if (rewardQueue_) rewardQueue_->Push(type, level, -1, -1, "None", 0);
        return;
    }
    Data::MergeTileData data;
    data.Type = type;
    data.Level = level;
    board_->FlyNewTileOnto(*free, data, board_->CellCenter(cell));
}

// Returns true when the tile was converted or destroyed, so callers must not go on treating it as
// the same producer. One that recharges stays on the board even with no supply.
bool SingleMergeTile::TryClearExhaustedProducer() {
    if (!tileProducer_ || tileProducer_->HasSupply() || tileProducer_->IsRechargable()) return false;
    if (const auto& item = tileProducer_->Data().OnExhaustionItem) {
        ConvertExhaustedProducer(*item);
        return true;
    }
    isDestroying_ = true;
    HighlightSelf(false);
    PlayEffect(TileEffects::SmallSparkle, false);
    Destroy(true);
    return true;
}

void SingleMergeTile::ConvertExhaustedProducer(const Data::ProducerData::ExhaustionItem& item) {
    // The item is part of the current producer's data, so both fields are copied before UpdateTile
    // rebuilds the tile for its new type, and it is not read after that.
    type_ = item.Type;
    level_ = item.Level;
    UpdateTile();
    PlayEffect(TileEffects::SmallSparkle);
    board_->TrackTile(gridPosition_, Self(), true);
    board_->UpdateTileMaxLevel(*this);
    CheckTasks();
}

// Polls the pointer to repeat production while the tile is held. The press time starts both
// timers, so with a delay of 0.5 and an interval of 0.2 the first item comes just after 0.5 and
// the next ones a little over 0.2 apart.
void SingleMergeTile::TapUpdate() {
    Engine::Vec2 screen;
    const bool pointer = TryGetActiveInputPosition(screen);
    const double now = GetRuntime().GetTime().fixedTime;
    if (pointer && !mouseDown_) {
        mouseDown_ = true;
        mouseDownTime_ = lastProduced_ = now;
    }
    if (mouseDown_ && !pointer) {
        mouseDown_ = false;
        return;
    }
    if (!pointer || !board_) return;
    // Sliding off the tile's cell pauses production without ending the press.
    if (board_->WorldToCell(ScreenToWorld(screen)) != gridPosition_) return;
    if (now - mouseDownTime_ <= ProductionDelay || now - lastProduced_ <= ProductionInterval) return;
    // Holding works only on a tile that is already highlighted. Choice crates are left out because
    // they need a pick from the player.
    if (!isHighlighted_ || !CanProduce() || IsChoiceCrate()) return;
    if (board_->IsFull() || isDragging_) return;
    isTapAndHoldActive_ = true;
    ProduceItem();
    ++tapAndHoldCount_;
    lastProduced_ = now;
}

// Fills free cells in one call for as long as the producer can give. The conditions are tested
// again on each pass, since every item made can change the board and the producer itself.
void SingleMergeTile::PassiveProducerUpdate() {
    while (CanProduce() && tileProducer_->Data().IsPassive) {
        if (board_->IsPowerMergeInProgress || isTrapped_ || isBoxed_) return;
        auto cell = board_->GetEmptyGridLocation(gridPosition_, true);
        if (!cell) return;
        // The saved record holds an item in a cell the live board shows as empty. That item is put
        // back instead of being overwritten, and production waits for a later call.
        if (board_->HasTileInState(KeyOf(*cell))) {
            if (auto* saved = board_->SavedGrid()) {
                const Data::MergeTileData lost = saved->Get(KeyOf(*cell));
                Engine::Log::Error("Detected tile clobber " + ToString(lost.Type) + " " + std::to_string(lost.Level));
                board_->RestoreTile(lost, *cell);
            }
            return;
        }
        originalPosition_ = board_->CellCenter(gridPosition_);
        const int supply = producerState_->Supply;
        ProduceItem(*cell);
        // A production that was refused (no energy, locked) ends the frame's filling.
        if (!producerState_ || producerState_->Supply >= supply) return;
    }
}

void SingleMergeTile::FireTapAndHoldProducerEvent(int count) {
    Framework::Core::EventParameters parameters{{"Reason", "TapAndHoldProducer"},
                                                {"Type", "Inventory"},
                                                {"Value", std::to_string(count)},
                                                {"TileType", Data::ToString(type_)},
                                                {"TileLevel", std::to_string(level_)}};
    if (analytics_) analytics_->Invoke(Core::PebblefenEvents::GridAction, parameters);
}

// Ends a hold without a release. The flag is cleared after reporting, so the same run is not
// reported again when Release follows.
void SingleMergeTile::ResetTapAndHold() {
    if (isTapAndHoldActive_) FireTapAndHoldProducerEvent(tapAndHoldCount_);
    isTapAndHoldActive_ = false;
    tapAndHoldCount_ = 0;
    mouseDown_ = false;
}

}  // namespace Pebblefen::Board
