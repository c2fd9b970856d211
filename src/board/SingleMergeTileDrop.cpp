// The board item while it is dragged and when it is let go: the drop resolution, the boosters,
// the merge, feeding and displacing, and taps (SingleMergeTile.h).
#include <chrono>

#include "board/ChoiceCrateOpener.h"
#include "board/ConfirmBoosterCommand.h"
#include "board/IBoardSettings.h"
#include "board/MergeGrid.h"
#include "board/SingleMergeTile.h"
#include "board/TileEffects.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"
#include "producers/TileProducer.h"

namespace Pebblefen::Board {

namespace {
// Snaps both points to their cells before comparing, so two different points inside one cell count
// as equal; the small squared tolerance absorbs float rounding between the two snapped centres.
bool SameCell(const MergeGrid& board, Engine::Vec2 a, Engine::Vec2 b) {
    const Engine::Vec2 d = board.GetSnapPos(a) - board.GetSnapPos(b);
    return d.x * d.x + d.y * d.y < 9.9999994e-11f;
}
}  // namespace

// ---- Dragging ------------------------------------------------------------------------------

void SingleMergeTile::OnDrag(Engine::Vec2 dragTo) {
    // Nothing may move while a booster waits for its answer or a power merge runs: both go on
    // using positions taken at the drop.
    if (!board_ || board_->IsPowerMergeInProgress || awaitingConfirmation_) return;
    if (!isDragging_) {
        const Engine::Vec2 moved = dragTo - pointerDownPosition_;
        // The threshold separates a tap from a drag only until the first move passes it. After
        // that isDragging_ stays set, so bringing the item back to its starting point still ends
        // as a drop, not as a tap.
        if (moved.Length() <= DragThreshold) return;
        board_->ClearAllHighlightedTiles();
        board_->SetSelectedTile(Self());
        if (auto* frame = HighlightFrame.Get()) frame->color.a = 0;
    }
    targetPosition_ = dragTo;
    isDragging_ = true;
    SetPosition(dragTo);
    UpdateStorageHover();
}

// ---- Release -------------------------------------------------------------------------------

void SingleMergeTile::OnPointerUp(Engine::PointerEventData&) { Release(); }

// Ends a press, either as a drop or as a tap. The tap-and-hold run is reported and reset before
// the blocked and pooled checks, so a release ignored for those reasons still closes the run and
// the next press starts from a count of 0.
void SingleMergeTile::Release() {
    if (ui_ && ui_->Touch().PointersDown() >= 2) return;
    if (isTapAndHoldActive_) FireTapAndHoldProducerEvent(tapAndHoldCount_);
    isTapAndHoldActive_ = false;
    tapAndHoldCount_ = 0;
    mouseDown_ = false;
    if (isClickBlocked_ || awaitingConfirmation_) return;
    BasePointerUp();
    if (!isSpawned_) {
        Engine::Log::Warning("Tile already returned to pool");
        return;
    }
    if (!board_ || board_->IsPowerMergeInProgress) return;
    // Only clears the others here; this item gets its own highlight in FinishRelease, after
    // ResolveTap has seen the old state. That order makes the first tap select and a later one
    // act.
    if (!isHighlighted_) board_->ClearAllHighlightedTiles();
    targetPosition_ = board_->GetSnapPos(WorldPosition());
    if (isDragging_)
        ResolveDrop();
    else
        ResolveTap();
    // A booster that is waiting for its answer calls FinishRelease itself when its task ends.
    if (!awaitingConfirmation_) FinishRelease();
}

void SingleMergeTile::FinishRelease() {
    // An item that was used up, fed or handed in has isDestroying_ set by now, which keeps the
    // highlight from coming back on it.
    if (!isDestroying_ && !isPermanent_ && isSpawned_) HighlightSelf(true);
    isDragging_ = false;
}

// Picks one outcome for the drop, and the order of the tests decides it: free cell, booster, wand,
// merge, feed or swap, then the storage button and the order card, and last the way back. The
// board's records still hold the item at originalPosition_ throughout, so a drop on its own cell
// finds the item itself as target.
void SingleMergeTile::ResolveDrop() {
    const bool inBoard = board_->Contains(targetPosition_);
    const bool occupied = board_->HasTile(targetPosition_);
    auto target = board_->GetTile(targetPosition_);
    auto self = Self();
    if (inBoard && !occupied) return MoveTo();
    const bool onAnother = target && target != self;
    if (inBoard && onAnother &&
        (type_ == Data::TileType::BoosterScissors || type_ == Data::TileType::BoosterMergeMirror)) {
        // Set before the task starts, because the task clears the flag itself and does so without
        // waiting at all when the target is not eligible. Setting it afterwards could leave the
        // item locked.
        awaitingConfirmation_ = true;
        auto task = type_ == Data::TileType::BoosterScissors ? Scissors(target, level_) : Mirror(target, level_);
        GetRuntime().Scheduler().Start(std::move(task), Lifetime(), "booster drop");
        return;
    }
    // Only a level 0 wand starts a power merge; higher ones go on to the ordinary rules below. Two
    // level 0 wands never merge with each other, since TryPowerMerge refuses a wand as its origin
    // and the dropped one then snaps back.
    if (inBoard && type_ == Data::TileType::BoosterPowerWand && level_ == 0) {
        if (onAnother && TryPowerMerge(target)) return;
        return SnapBack();
    }
    if (target && FirstFailedMergeCondition(*target, targetPosition_) == 0) return Merge(target);
    // Merging has already been refused here, so the occupant is fed or swapped. Trapped, boxed,
    // permanent and still moving occupants keep their cell, and the drop falls through to the
    // tests below.
    if (inBoard && occupied && onAnother && !SameCell(*board_, targetPosition_, originalPosition_) &&
        !target->IsTrapped() && !target->IsBoxed() && !target->IsPermanent() && !target->IsTweening())
        return FeedOrDisplace(target);
    if (StoreOnStorageButton()) return;
    if (HandInToOrderCard()) return;
    SnapBack();
}

// Returns false with nothing changed on the item when there is no card target or it declines, so
// ResolveDrop can go on to SnapBack. After a successful TryHandIn there is no way back, and the
// rest only takes the item away.
bool SingleMergeTile::HandInToOrderCard() {
    IOrderCardDrop* cards = cardDrop_ ? cardDrop_->Get() : nullptr;
    if (!cards || !cards->TryHandIn(WorldPosition(), type_, level_)) return false;
    // The hand-in is saved; the item leaves the board's record at once as well, so a stop now
    // never finds it both handed in and on the board.
    isDestroying_ = true;
    HighlightSelf(false);
    board_->ClearAllHighlightedTiles();
    board_->SetSelectedTile(nullptr);
    // The dragged item is recorded under the cell it was lifted from, not under the pointer, so
    // that position is the one to remove.
    board_->RemoveTile(originalPosition_, true);
    board_->ForceBoardSave();
    GetRuntime().Scheduler().Start(LeaveForOrderCard(), Lifetime(), "order card hand-in");
    return true;
}

// Plays out the hand-in after the records are settled: the sprite goes at once, the object stays
// half a second for the effect, and only then is it destroyed and the card told.
Async::Task<void> SingleMergeTile::LeaveForOrderCard() {
    isClickBlocked_ = true;
    if (auto* background = RequiredItemBackground.Get()) background->Owner()->SetActive(false);
    if (auto* background = PowerMergeBackground.Get()) background->Owner()->SetActive(false);
    PlayEffect(TileEffects::ShrineClear, false);
    SetTileSpriteShown(false);
    Haptic(true);
    // Copied to a local because the members of this item must not be relied on once
    // DestroyInternal has run. The target itself is asked for again after the delay, as it may be
    // gone by then.
    auto cards = cardDrop_;
    co_await GetRuntime().Scheduler().Delay(0.5);
    DestroyInternal();
    if (IOrderCardDrop* drop = cards ? cards->Get() : nullptr) drop->HandedIn();
}

// Only the picture moves: the board's record was never changed by the drag, so gliding from the
// current place to the centre of gridPosition_ is enough to undo it.
void SingleMergeTile::SnapBack() {
    if (!board_) return;
    TweenPosition(WorldPosition(), board_->CellCenter(gridPosition_), SnapBackSeconds, false);
}

// originalPosition_ is the key later board calls use as the place the item comes from. Call this
// after UpdateTile or SwapTiles, which still need the old value.
void SingleMergeTile::Settle(Engine::Vec2 at) {
    SetPosition(at);
    originalPosition_ = at;
}

void SingleMergeTile::MoveTo() {
    if (board_->UpdateTile(originalPosition_, targetPosition_, Self(), true))
        Settle(targetPosition_);
    else
        SnapBack();
}

void SingleMergeTile::FeedOrDisplace(const std::shared_ptr<IMergeTile>& occupant) {
    const auto* state = occupant->ProducerState();
    // The supply test comes first so that a requirement is taken off only an empty producer. A
    // result above 0 means the item was accepted and is used up; otherwise the two items trade
    // places.
    if (state && state->Supply == 0 && occupant->TryRemoveProducerRequirement(*this) > 0) {
        isDestroying_ = true;
        HighlightSelf(false);
        board_->RemoveTile(originalPosition_, true);
        Destroy(false);
        return;
    }
    board_->SwapTiles(originalPosition_, targetPosition_, Self(), occupant);
    Settle(targetPosition_);
}

// ---- Boosters ------------------------------------------------------------------------------

void SingleMergeTile::UseCharge() {
    if (level_ == 0) {
        isDestroying_ = true;
        Destroy(true);
        return;
    }
    LevelDown();
    board_->TrackTile(gridPosition_, Self(), true);
    SnapBack();
}

// Joins two boosters of one type by adding up their uses. A level 1 booster has 2 uses and passes
// times = 2; dropped on a level 2 one with 3 uses it gives level 4, which is 5 uses. Callers first
// check that the chain reaches that level.
void SingleMergeTile::Stack(const std::shared_ptr<IMergeTile>& target, int times) {
    for (int i = 0; i < times; ++i) target->MergeUp(false);
    board_->TrackTile(target->GridPosition(), target, true);
    ClearAdjacentBoxedTiles(targetPosition_);
    isDestroying_ = true;
    Destroy(true);
}

// Splits the target into two items one level lower, so it needs a level of at least 1: a level 4
// item gives two of level 3. Another pair of scissors is never eligible and is stacked instead. A
// declined confirmation, or no confirmation command, ends in SnapBack.
Async::Task<void> SingleMergeTile::Scissors(std::shared_ptr<IMergeTile> target, int scissorsLevel) {
    const int maxLevel = LastLevel(target->Type());
    const Data::TileData* definition = Definition(target->Type(), target->Level());
    const bool eligible = definition && !definition->Consume && target->Type() != Data::TileType::BoosterScissors &&
                          target->Type() != Data::TileType::BoosterMergeMirror && target->Level() >= 1 &&
                          !target->IsBubbled() && !target->IsTrapped() && !target->ProducerState();
    bool confirmed = false;
    if (eligible && confirmBooster_)
        confirmed = co_await confirmBooster_->Invoke(Data::TileType::BoosterScissors, target->Type(), target->Level());
    awaitingConfirmation_ = false;
    // The wait can last as long as the player likes, so both items are checked again before either
    // is touched.
    if (!isSpawned_ || !board_ || !target->IsSpawned()) co_return;
    if (confirmed) {
        // Type, level and cell are read before Destroy, because the target's object goes out of
        // use there and the two new items still need these values.
        const Data::TileType type = target->Type();
        const int level = target->Level();
        const Cell cell = target->GridPosition();
        target->Destroy(true);
        UseCharge();
        for (int i = 0; i < 2; ++i) SpawnOrRewardTile(cell, type, level - 1);
    } else if (target->Type() == Data::TileType::BoosterScissors && maxLevel >= target->Level() + scissorsLevel + 1) {
        Stack(target, scissorsLevel + 1);
    } else {
        SnapBack();
    }
    FinishRelease();
}

// Raises the target by one level in place, so the target must be mergeable and below its last
// level. The flow is that of Scissors: confirm, check both items again, then apply and spend a
// use, or stack two mirrors, or snap back.
Async::Task<void> SingleMergeTile::Mirror(std::shared_ptr<IMergeTile> target, int mirrorLevel) {
    const int maxLevel = LastLevel(target->Type());
    const Data::TileData* definition = Definition(target->Type(), target->Level());
    const bool eligible = definition && !definition->Consume && definition->IsMergeable && !target->IsTrapped() &&
                          !target->IsBubbled() && target->Type() != Data::TileType::BoosterMergeMirror &&
                          !target->ProducerState() && target->Level() < maxLevel;
    bool confirmed = false;
    if (eligible && confirmBooster_)
        confirmed =
            co_await confirmBooster_->Invoke(Data::TileType::BoosterMergeMirror, target->Type(), target->Level());
    awaitingConfirmation_ = false;
    if (!isSpawned_ || !board_ || !target->IsSpawned()) co_return;
    if (confirmed) {
        target->MergeUp(false);
        // MergeUp changes the item only; tracking it again puts the new level into the board's
        // record.
        board_->TrackTile(target->GridPosition(), target, true);
        ClearAdjacentBoxedTiles(targetPosition_);
        UseCharge();
    } else if (target->Type() == Data::TileType::BoosterMergeMirror && maxLevel >= target->Level() + mirrorLevel + 1) {
        Stack(target, mirrorLevel + 1);
    } else {
        SnapBack();
    }
    FinishRelease();
}

// ---- Merging -------------------------------------------------------------------------------

int SingleMergeTile::FirstFailedMergeCondition(IMergeTile& target, Engine::Vec2 dropPosition) const {
    using Status = Data::ProducerState::UnlockStatusType;
    if (!board_ || !board_->Contains(dropPosition)) return 1;
    if (!board_->IsMatch(dropPosition, type_, level_, producerState_.get())) return 2;
    if (!gameData_ || level_ >= gameData_->GetMaxMergeLevel(type_)) return 3;
    // A dragged item is still recorded in its own cell and would otherwise match itself.
    if (SameCell(*board_, dropPosition, originalPosition_)) return 4;
    // A producer merges only while its unlock status is None or Locked; any other status refuses.
    if (producerState_ && producerState_->UnlockStatus != Status::None &&
        producerState_->UnlockStatus != Status::Locked)
        return 5;
    if (target.IsBoxed()) return 6;
    if (IsBubbled()) return 7;
    if (target.IsBubbled()) return 8;
    if (target.Hitpoints() > 0) return 9;
    if (target.IsTweening()) return 10;
    const Data::TileData* definition = Definition();
    if (!definition || !definition->IsMergeable) return 11;
    return 0;
}

// The dropped item survives and moves into the target's cell. The target is destroyed first, with
// its trapped state read beforehand, so the cell is free when UpdateTile moves the record.
void SingleMergeTile::Merge(const std::shared_ptr<IMergeTile>& target) {
    const bool wasTrapped = target->IsTrapped();
    target->Destroy(true);
    isTrapped_ = false;
    MergeUp(wasTrapped);
    ClearAdjacentBoxedTiles(targetPosition_);
    board_->UpdateTile(originalPosition_, targetPosition_, Self(), false);
    Settle(targetPosition_);
    // At most one extra item comes from a merge: the bubble is tried only if no bonus was made.
    // Settle has already run, so originalPosition_ is now the merged cell and both fly out from
    // there.
    if (type_ != Data::TileType::Experience && type_ != Data::TileType::Magic && type_ != Data::TileType::ShrineTile &&
        !board_->IsFull())
        if (!PossiblySpawnBonusTile()) PossiblySpawnBubbleTile(originalPosition_);
    // Both signals carry the level after MergeUp, so joining two level 2 items reports level 3.
    signals_->Fire(TileArrivedSignal{.Parent = Owner(), .Type = type_, .Level = level_});
    signals_->Fire(OnMergeSignal{.Type = type_, .Level = level_, .FromPosition = targetPosition_});
}

// A merge next to a boxed item opens it. Each opened item is also counted for the highest level
// reached and tracked again, so the record no longer holds it as boxed.
void SingleMergeTile::ClearAdjacentBoxedTiles(Engine::Vec2 targetPosition) {
    if (!board_) return;
    for (const auto& [cell, tile] : board_->GetAdjacentTiles(targetPosition)) {
        if (!tile->IsBoxed()) continue;
        tile->SetIsBoxed(false);
        tile->UpdateTile();
        board_->UpdateTileMaxLevel(*tile);
        board_->TrackTile(cell, tile, true);
    }
}

bool SingleMergeTile::PossiblySpawnBonusTile() {
    // A chance of 0 never makes one (a draw of exactly 0 included).
    const float chance = BonusTileSpawnChance.Value();
    if (chance <= 0 || !random_) return false;
    // A draw above the chance refuses, so a chance of 1 passes on every draw.
    if (chance < random_->RangeInclusive(0, 1)) return false;
    PlayEffect(TileEffects::ShrineClear);
    Data::MergeTileData bonus;
    bonus.Type = type_;
    bonus.Level = 0;
    board_->FlyNewTile(bonus, originalPosition_);
    return true;
}

bool SingleMergeTile::PossiblySpawnBubbleTile(Engine::Vec2 atPosition) {
    return PossiblySpawnBubbleTile(atPosition, type_, level_);
}

bool SingleMergeTile::PossiblySpawnBubbleTile(Engine::Vec2 atPosition, Data::TileType type, int level) {
    auto copy = DrawBubbleTile(type, level);
    if (!copy) return false;
    PlayEffect(TileEffects::ShrineClear);
    board_->FlyNewTile(*copy, atPosition);
    return true;
}

// Decides on a bubble without placing it, so that the power merge can choose the cell itself. The
// fixed conditions come first and the random draw last; an empty result means no bubble.
std::optional<Data::MergeTileData> SingleMergeTile::DrawBubbleTile(Data::TileType type, int level) {
    const Data::MergeGridConfig* config = board_ ? board_->ActiveGridConfig() : nullptr;
    if (!config || !config->AllowBubbles) return std::nullopt;
    const Data::BubbleData& bubble = dataLoader_->TileConfig().BubbleConfig;
    if (playerState_->Data().XpLevel < bubble.MinPlayerLevel) return std::nullopt;
    if (std::find(bubble.ExcludedTileTypes.begin(), bubble.ExcludedTileTypes.end(), type) !=
        bubble.ExcludedTileTypes.end())
        return std::nullopt;
    // The lower bound is included and the upper one is not: with 3 and 6, levels 3, 4 and 5
    // qualify.
    if (level < bubble.MinTileLevel || level >= bubble.MaxTileLevel) return std::nullopt;
    const float chance = settings_ ? settings_->BubbleSpawnChance() : 0;
    if (chance <= 0 || !random_ || chance < random_->RangeInclusive(0, 1)) return std::nullopt;
    Data::MergeTileData copy;
    copy.Type = type;
    copy.Level = level;
    copy.BubbleSpawnTime = std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
    return copy;
}

// ---- Taps ----------------------------------------------------------------------------------

void SingleMergeTile::ResolveTap() {
    if (isTrapped_ || !isHighlighted_) return;
    if (CanProduce()) {
        // Tested before IsFull, so a choice crate opens on a full board too, while an ordinary
        // producer then falls through to the steps below.
        if (IsChoiceCrate()) return OpenChoiceBox();
        if (!board_->IsFull()) return ProduceItem();
    }
    if (TryClearExhaustedProducer())
        Engine::Log::Warning("Cleared exhausted producer " + ToString(type_) + "(L" + std::to_string(level_) +
                             ") left on the grid");
    else if (consumeData_)
        ConsumeTile();
}

void SingleMergeTile::OpenChoiceBox() {
    if (!choiceCrates_ || !tileProducer_) {
        Engine::Log::Error("[SingleMergeTile] No choice crate opener here: " + ToString(type_) + " stays closed");
        return;
    }
    // A pick counts only while this tile still holds the same crate and it can give.
    std::weak_ptr<SingleMergeTile> weak = std::static_pointer_cast<SingleMergeTile>(shared_from_this());
    // Holding the state by shared pointer keeps its address in use, so the comparison in the
    // callbacks cannot mistake a later state for this crate's.
    auto state = producerState_;
    auto live = [weak, state]() -> Producers::AbstractTileProducer* {
        auto tile = weak.lock();
        if (!tile || !tile->isSpawned_ || tile->isDestroying_ || tile->producerState_ != state ||
            !tile->IsChoiceCrate() || !tile->CanProduce())
            return nullptr;
        return tile->tileProducer_.get();
    };
    auto collected = [weak, state] {
        auto tile = weak.lock();
        if (!tile || tile->producerState_ != state || !tile->board_) return;
        // Recorded before the clean-up, since TryClearExhaustedProducer may take the tile off the
        // board and tracking it afterwards would put it back.
        tile->board_->TrackTile(tile->gridPosition_, tile, true);
        tile->TryClearExhaustedProducer();
        tile->board_->ForceBoardSave();
    };
    // The offer rolled now lives in the producer state: recorded with the tile.
    if (choiceCrates_->Open(type_, level_, *tileProducer_, live, collected))
        board_->TrackTile(gridPosition_, Self(), true);
}

}  // namespace Pebblefen::Board
