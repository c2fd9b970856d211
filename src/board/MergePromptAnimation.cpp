/*
 * Picks two tiles that could merge and hints at them with a wiggle and a sliding hand, after a
 * period without board changes. Signals and setters mostly just raise refreshTiles_; Tick then
 * runs RefreshPair, which leaves its result in firstTile_, secondTile_ and the two mode flags, and
 * later plays that result when animationEnd_ has passed. Two clocks are in use and must not be
 * mixed: game time paces the animations, while the time provider's clock measures idleness since
 * lastMerge_. Forced positions bypass the tile search, but a producer pair takes precedence over
 * them.
 */
#include "board/MergePromptAnimation.h"

#include <algorithm>
#include <chrono>

#include "board/BoardSignals.h"
#include "board/IMergeTile.h"
#include "board/IProducerPointer.h"
#include "board/ITaskCardNeeds.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/RewardQueueButton.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "data/records/ProducerState.h"
#include "data/records/SettingsState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/ExperienceTracker.h"

namespace Pebblefen::Board {

namespace {
using Status = Data::ProducerState::UnlockStatusType;

// A tile without producer state counts as status None, so two plain tiles match each other, and a
// plain tile matches a producer whose status is None. None and Locked differ, so such a pair is
// refused.
bool SameProducerState(IMergeTile& a, IMergeTile& b) {
    const auto* x = a.ProducerState();
    const auto* y = b.ProducerState();
    const Status sx = x ? x->UnlockStatus : Status::None;
    const Status sy = y ? y->UnlockStatus : Status::None;
    return sx == sy;
}
}  // namespace

MergePromptAnimation::MergePromptAnimation(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Later<MergeGrid>> board,
    std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player, std::shared_ptr<Engine::Tweener> tweener,
    std::shared_ptr<ITaskCardNeeds> tasks, Di::Optional<Rewards::ExperienceTracker> experience,
    Di::Optional<Framework::Data::ISaveManager<Data::SettingsState>> settings,
    Di::Optional<IProducerPointer> producerPointer)
    : signals_(std::move(signals)),
      board_(std::move(board)),
      runtime_(std::move(runtime)),
      time_(std::move(time)),
      gameData_(std::move(gameData)),
      dataLoader_(std::move(dataLoader)),
      player_(std::move(player)),
      tweener_(tweener),
      tasks_(tasks),
      experience_(experience.Shared()),
      settings_(settings.Shared()),
      producerPointer_(producerPointer.Shared()) {
    // Both buffers are members so that repeated searches reuse their capacity.
    searchTiles_.reserve(50);
    allByType_.reserve(50);
}

void MergePromptAnimation::Initialize() {
    // Holds back the first hint until game time passes 5. Reset lowers this mark to 0.
    animationEnd_ = 5;
    refreshTiles_ = true;
    HideHand();
    subscriptions_.push_back(signals_->Subscribe<TileUpdateSignal>([this](const TileUpdateSignal&) {
        lastMerge_ = IdleClock();
        HideHand();
        MergeGrid* board = board_->Get();
        // A change on a hidden board asks for no search; the ShowSignal handler below asks for one
        // when the area appears.
        refreshTiles_ = board && board->Owner() && board->Owner()->ActiveInHierarchy();
    }));
    subscriptions_.push_back(signals_->Subscribe<MergeArea::ShowSignal>([this](const MergeArea::ShowSignal&) {
        lastMerge_ = IdleClock();
        refreshTiles_ = true;
    }));
    // The signal is optional in a container, so it is subscribed to where declared. Each removed
    // reward holds producer hints back for one second of game time, which RefreshPair applies when
    // it picks a producer pair.
    if (signals_->IsDeclared<RewardQueueButton::RemoveRewardSignal>())
        subscriptions_.push_back(signals_->Subscribe<RewardQueueButton::RemoveRewardSignal>(
            [this](const RewardQueueButton::RemoveRewardSignal&) { producerHintHoldUntil_ = GameTime() + 1; }));
}

// The handlers capture this, so the subscriptions must be dropped before the object goes away.
void MergePromptAnimation::Dispose() { subscriptions_.clear(); }

double MergePromptAnimation::GameTime() const { return runtime_->Scheduler().Now().gameTime; }

// Seconds since the clock's epoch. lastMerge_ must come from this same clock, as IdleSeconds
// subtracts the two.
double MergePromptAnimation::IdleClock() const {
    return std::chrono::duration<double>(time_->Now().time_since_epoch()).count();
}

// Before the first board signal or Reset, lastMerge_ is -1e18, so the result is huge and every
// idle interval counts as passed.
double MergePromptAnimation::IdleSeconds() const { return IdleClock() - lastMerge_; }

// Tick calls this each frame while an aimed search has nothing to merge, so the idle time,
// level-up and player level conditions are tested afresh each time. XpLevel 3 still passes, 4 does
// not.
void MergePromptAnimation::HighlightProducer() {
    if (!ProducerPosition || !ShowHand || IdleSeconds() <= HandIdleIntervalSeconds || LevelUpWaiting() ||
        player_->Data().XpLevel > 3 || !producerPointer_)
        return;
    // The tutorial's hand points at the producer, over the board.
    std::optional<Engine::Vec2> screen;
    // Without a tagged object or a camera on it, screen stays empty and the pointer is still
    // requested with the board position alone.
    auto& scenes = runtime_->Scenes();
    Engine::Camera* camera = nullptr;
    if (auto* tagged = scenes.FindWithTag("MergeCamera", false)) camera = tagged->GetComponent<Engine::Camera>();
    if (camera) screen = camera->WorldToScreen(*ProducerPosition);
    producerPointer_->ShowProducerPointer(*ProducerPosition, screen);
    producerPointerShown_ = true;
}

// The flag limits hiding to a pointer this class asked for, so repeated calls from RefreshPair and
// Reset do nothing more.
void MergePromptAnimation::HideProducerPointer() {
    if (!producerPointerShown_) return;
    producerPointerShown_ = false;
    if (producerPointer_) producerPointer_->HideProducerPointer();
}

void MergePromptAnimation::SetProducerPairHints(bool on) {
    // Setting the same value again must not trigger another search, since a search also hides the
    // hand and drops the current pair.
    if (on == ProducerPairHints) return;
    ProducerPairHints = on;
    refreshTiles_ = true;
}

// Restarting the idle clock means that, with the default intervals, an ordinary pair wiggles after
// 4 seconds and gets the hand after 15. The search waits for the next Tick, so aiming fields
// changed before that Tick are taken into account.
void MergePromptAnimation::Reset() {
    HideProducerPointer();
    isHighlightingProducer_ = false;
    animationEnd_ = 0;
    lastMerge_ = IdleClock();
    refreshTiles_ = true;
}

// Looked up on each call because the board may not exist yet; callers must accept null.
Engine::GameObject* MergePromptAnimation::Hand() const {
    MergeGrid* board = board_->Get();
    return board && board->Owner() ? board->Owner()->Find("Pointer") : nullptr;
}

bool MergePromptAnimation::IsHandShown() const {
    auto* hand = Hand();
    return hand && hand->ActiveSelf();
}

void MergePromptAnimation::HideHand() {
    if (auto* hand = Hand()) {
        // The running slide is stopped first, so it does not go on moving a hidden hand.
        if (tweener_) tweener_->KillTarget(*hand);
        hand->SetActive(false);
    }
}

void MergePromptAnimation::ShowHandBetween(Engine::Vec2 from, Engine::Vec2 to) {
    auto* hand = Hand();
    if (!hand) return;
    // An earlier slide would otherwise compete with the new one for the hand's position.
    if (tweener_) tweener_->KillTarget(*hand);
    hand->SetActive(true);
    Engine::SetWorldPosition(*hand, from);
    // The tween works in local coordinates, so the world target is converted relative to the hand.
    // The slide lasts one cooldown, 1 second.
    if (tweener_) tweener_->MoveLocal(*hand, Engine::LocalPositionFor(*hand, to), animationCooldown_);
}

bool MergePromptAnimation::LevelUpWaiting() const { return experience_ && experience_->IsLevelUpAvailable(); }

int MergePromptAnimation::MaxMergeLevel(Data::TileType type) const { return gameData_->GetMaxMergeLevel(type); }

void MergePromptAnimation::Tick() {
    // No tutorial steps yet: only asked-for searches run.
    if (refreshTiles_) RefreshPair();
    // Cleared after the search even when there was no board, in which case RefreshPair has just
    // emptied the pair.
    refreshTiles_ = false;
    MergeGrid* board = board_->Get();
    if (isHighlightingProducer_) HighlightProducer();
    if (!board || !board->Owner() || !board->Owner()->ActiveInHierarchy() || !board->Enabled()) return;
    if (GameTime() > animationEnd_) {
        // A task card added since the search (the registry sits above the board and tells it
        // nothing) or a pair item gone: the pair is searched again before it plays.
        if (firstTile_ && !isProducerPair_ &&
            (!firstTile_->IsSpawned() || !secondTile_->IsSpawned() || Skipped(*firstTile_)))
            RefreshPair();
        // The search above may have emptied the pair, so both tiles are tested again here. With
        // neither forced positions nor a pair, nothing plays.
        if (!isProducerPair_ && ForcedFirstPosition && ForcedSecondPosition)
            ForceAnimate();
        else if (firstTile_ && secondTile_)
            AnimatePair();
        // Adds a pause on top of whatever the animation set: a 2 second wiggle started at 100 sets
        // 102, and this makes it 103.
        animationEnd_ += animationCooldown_;
    }
}

// Rules out a tile as the first of an ordinary pair. Tick asks again before playing, because a
// task card may have claimed the tile since the search.
bool MergePromptAnimation::Skipped(IMergeTile& tile) const {
    if (tile.IsTrapped() || tile.IsBoxed() || tile.IsBubbled() || tile.Hitpoints() > 0) return true;
    if (tile.Level() == MaxMergeLevel(tile.Type())) return true;
    if (tasks_ && tasks_->HasTask(tile.Level(), tile.Type())) return true;
    if (const auto* state = tile.ProducerState();
        state && (state->UnlockStatus == Status::Unlocked || state->UnlockStatus == Status::Unlocking))
        return true;
    return tile.Type() == Data::TileType::BoosterScissors || tile.Type() == Data::TileType::BoosterMergeMirror;
}

void MergePromptAnimation::RefreshPair() {
    // Everything from the last search is cleared first, so each early return below leaves a
    // consistent state with no stale pair, pointer or hand.
    firstTile_.reset();
    secondTile_.reset();
    isProducerPair_ = false;
    isHighlightingProducer_ = false;
    HideProducerPointer();
    HideHand();
    MergeGrid* board = board_->Get();
    if (!board) return;
    if (ProducerPairHints && SelectProducerPair(*board)) {
        isProducerPair_ = true;
        // A reward removed at 20 sets the hold to 21, so a pair found at 20.2 waits until 21;
        // without a hold it may play on the next frame.
        animationEnd_ = std::max(GameTime(), producerHintHoldUntil_);
        return;
    }
    if (ForcedFirstPosition && ForcedSecondPosition) return;

    searchTiles_.clear();
    if (TargetTileType == Data::TileType::None)
        board->GetMatchingTiles(searchTiles_, [](IMergeTile& t) {
            return !t.IsBoxed() && !t.IsBubbled() && t.Hitpoints() <= 0 &&
                   !Data::TileTypeExtensions::IsCrateType(t.Type());
        });
    else
        SearchTilesForTarget(*board, searchTiles_);

    // Runs on without a break, so a later match replaces an earlier one. The partners go into
    // allByType_ because searchTiles_ is being iterated.
    for (const TilePtr& tile : searchTiles_) {
        if (Skipped(*tile)) continue;
        allByType_.clear();
        board->GetAllByType(allByType_, tile->Type(), tile->Level(), tile->ProducerState());
        if (allByType_.size() < 2) continue;
        TilePtr trappedPartner, freePartner;
        for (const TilePtr& other : allByType_) {
            // Hitpoints must be exactly 0 here, and the tile itself, which the board also returns,
            // cannot be its own partner.
            if (other == tile || other->Hitpoints() != 0 || !SameProducerState(*tile, *other)) continue;
            if (other->IsTrapped()) {
                if (IncludeTrapped && !trappedPartner) trappedPartner = other;
            } else if (!freePartner) {
                freePartner = other;
            }
        }
        // Slimed partners first.
        TilePtr partner = trappedPartner ? trappedPartner : freePartner;
        if (!partner) continue;
        firstTile_ = tile;
        secondTile_ = partner;
    }
}

// Leaves out empty if the wanted tile is already available. Otherwise it walks down: for a target
// of level 4 it tries 3, 2, 1, 0 and stops at the first level with at least two mergeable tiles
// and one that is not trapped. A target of level 0 has no lower level and goes straight to the
// producer pointer.
void MergePromptAnimation::SearchTilesForTarget(MergeGrid& board, std::vector<TilePtr>& out) {
    out.clear();
    if (TargetTileType == Data::TileType::None || board.GetAvailableCount(TargetTileType, TargetTileLevel) > 0) return;
    const Data::TileType type = TargetTileType;
    for (int level = TargetTileLevel - 1; level >= 0; --level) {
        if (board.GetAvailableCountForMerging(type, level) < 2) continue;
        board.GetMatchingTiles(out, [type, level](IMergeTile& t) {
            return t.Type() == type && t.Level() == level && !t.IsBoxed() && !t.IsBubbled();
        });
        if (std::any_of(out.begin(), out.end(), [](const TilePtr& t) { return !t->IsTrapped(); })) return;
        // All matches here were trapped and a pair needs a free first tile, so they are dropped
        // before the next lower level.
        out.clear();
    }
    if (ProducerPosition) isHighlightingProducer_ = true;
}

bool MergePromptAnimation::IsMergeableProducer(IMergeTile& tile) const {
    const auto* chain = dataLoader_->TileConfig().FindChain(tile.Type());
    if (!chain || tile.Level() < 0 || tile.Level() >= static_cast<int>(chain->size())) return false;
    auto generates = [](const Data::TileData& data) {
        return data.Producer && (data.Producer->ProducerEnergyCost > 0 || data.Producer->IsRechargable);
    };
    const Data::TileData& data = (*chain)[static_cast<std::size_t>(tile.Level())];
    // A level 0 tile also counts when level 1 of its chain generates, so the parts of a producer
    // can be hinted. The size test keeps the index 1 in range.
    const bool generator = generates(data) || (tile.Level() == 0 && chain->size() >= 2 && generates((*chain)[1]));
    if (!generator) return false;
    if (const auto* state = tile.ProducerState();
        state && state->UnlockStatus != Status::None && state->UnlockStatus != Status::Locked)
        return false;
    if (tile.IsBoxed() || tile.IsBubbled() || tile.Hitpoints() > 0 ||
        Data::TileTypeExtensions::IsCrateType(tile.Type()))
        return false;
    if (tile.Level() >= MaxMergeLevel(tile.Type()) || !data.IsMergeable) return false;
    return !(tasks_ && tasks_->HasTask(tile.Level(), tile.Type()));
}

// Takes the first free producer in board order that has an equal partner. The partner may be
// trapped, the first tile may not.
bool MergePromptAnimation::SelectProducerPair(MergeGrid& board) {
    searchTiles_.clear();
    board.GetMatchingTiles(searchTiles_, [this](IMergeTile& t) { return IsMergeableProducer(t); });
    for (const TilePtr& tile : searchTiles_) {
        if (tile->IsTrapped()) continue;
        allByType_.clear();
        board.GetMatchingTiles(allByType_, [&tile](IMergeTile& t) {
            return &t != tile.get() && t.Type() == tile->Type() && t.Level() == tile->Level() &&
                   SameProducerState(*tile, t) && t.Hitpoints() < 1;
        });
        if (allByType_.empty()) continue;
        firstTile_ = tile;
        secondTile_ = allByType_.front();
        return true;
    }
    return false;
}

void MergePromptAnimation::AnimatePair() {
    if (settings_ && !settings_->Data().IsMergeHintsEnabled) {
        HideHand();
        return;
    }
    // A producer pair gets the hand regardless of ShowHand, idle time and player level. A waiting
    // level-up suppresses the hand for both kinds but leaves the wiggle.
    const bool hand =
        !LevelUpWaiting() &&
        (isProducerPair_ || (ShowHand && IdleSeconds() > HandIdleIntervalSeconds && player_->Data().XpLevel <= 3));
    if (hand)
        ShowHandBetween(Engine::WorldPositionOf(firstTile_->Object()), Engine::WorldPositionOf(secondTile_->Object()));
    else
        HideHand();
    if (IdleSeconds() > WiggleIdleIntervalSeconds) {
        const float length = firstTile_->Animate();
        secondTile_->Animate();
        // The cap keeps a long animation from delaying the next hint by more than 10 seconds, plus
        // the pause Tick adds.
        animationEnd_ = GameTime() + std::min(length, 10.0f);
    }
}

// Slides between fixed positions without tiles, so nothing wiggles and the merge hints setting is
// not consulted. Started at 100, the next pass comes after 102, as Tick adds a second cooldown.
void MergePromptAnimation::ForceAnimate() {
    if (ShowHand && IdleSeconds() > HandIdleIntervalSeconds && !LevelUpWaiting())
        ShowHandBetween(*ForcedFirstPosition, *ForcedSecondPosition);
    else
        HideHand();
    animationEnd_ = GameTime() + animationCooldown_;
}

}  // namespace Pebblefen::Board
