// The board item's life cycle: the pool hooks, initialisation from a saved record, refreshing
// (producer binding, markers), the per-frame steps, buffs, costumes and removal.
#include "board/SingleMergeTile.h"

#include <algorithm>

#include "board/BoardSignals.h"
#include "board/ChoiceCrateOpener.h"
#include "board/ConfirmBoosterCommand.h"
#include "board/IActiveBuffs.h"
#include "board/IBoardSettings.h"
#include "board/ITaskCardNeeds.h"
#include "board/IWornCostume.h"
#include "board/MergeGrid.h"
#include "board/MergeGridVfx.h"
#include "board/PowerMergeSettings.h"
#include "board/RewardQueueCommand.h"
#include "board/TileConsumption.h"
#include "board/TileEffects.h"
#include "core/EventAggregator.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/records/PlayerState.h"
#include "framework/core/Guid.h"
#include "framework/core/Haptics.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "producers/TileProducer.h"
#include "rewards/CurrencyTracker.h"
#include "ui/AtlasAssetLoader.h"

namespace Pebblefen::Board {

namespace {
// A part declared by the base, as a member of the tile (for the field list below).
template <class M>
constexpr M SingleMergeTile::*Own(M BaseMergeTile::*member) {
    // A pointer to a base member converts implicitly to a pointer to a member of the derived
    // class, so the field list can treat inherited parts like the tile's own.
    return member;
}
}  // namespace

PF_INJECTABLE_COMPONENT(SingleMergeTile, "SingleMergeTile",
                        .Field("TileSprite", Own(&BaseMergeTile::TileSprite))
                            .Field("HighlightFrame", Own(&BaseMergeTile::HighlightFrame))
                            .Field("CheckMark", Own(&BaseMergeTile::CheckMark))
                            .Field("RequiredItemBackground", Own(&BaseMergeTile::RequiredItemBackground))
                            .Field("ClothingIcon", Own(&BaseMergeTile::ClothingIcon))
                            .Field("MaxMergeSprite", Own(&BaseMergeTile::MaxMergeSprite))
                            .Field("EnergySprite", Own(&BaseMergeTile::EnergySprite))
                            .Field("LockedSprite", Own(&BaseMergeTile::LockedSprite))
                            .Field("UnlockingSprite", Own(&BaseMergeTile::UnlockingSprite))
                            .Field("TrappedSprite", Own(&BaseMergeTile::TrappedSprite))
                            .Field("BlackTrappedSprite", Own(&BaseMergeTile::BlackTrappedSprite))
                            .Field("BoxedSprite", Own(&BaseMergeTile::BoxedSprite))
                            .Field("BubbledSprite", Own(&BaseMergeTile::BubbledSprite))
                            .Field("ProfileBackgroundSprite", Own(&BaseMergeTile::ProfileBackgroundSprite))
                            .Field("ProfileSprite", Own(&BaseMergeTile::ProfileSprite))
                            .Field("PowerMergeBackground", Own(&BaseMergeTile::PowerMergeBackground))
                            .Field("HpProgressBar", Own(&BaseMergeTile::HpProgressBar))
                            .Field("AvatarGroup", Own(&BaseMergeTile::AvatarGroup))
                            .Field("ProducerEffect", Own(&BaseMergeTile::ProducerEffect))
                            .Field("PowerMergeEffect", Own(&BaseMergeTile::PowerMergeEffect))
                            .Field("ProgressCanvas", Own(&BaseMergeTile::ProgressCanvas))
                            .Field("EffectsParent", Own(&BaseMergeTile::EffectsParent))
                            .Field("EquippedClothingBackground", &SingleMergeTile::EquippedClothingBackground)
                            .Custom("BonusTileSpawnChance",
                                    [](SingleMergeTile& tile, const Engine::Value& v, Engine::BuildContext& ctx) {
                                        // The chance is not a plain float, so the number is read
                                        // into a local first and then set as its base value; the
                                        // local starts at 0.
                                        float base = 0;
                                        Engine::FieldReader<float>::Read(v, ctx, "BonusTileSpawnChance", base);
                                        tile.BonusTileSpawnChance.SetBase(base);
                                    }));

void SingleMergeTile::Construct(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Engine::Tweener> tweener,
    std::shared_ptr<TileEffects> effects,
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
    std::shared_ptr<Rewards::CurrencyTracker> wallet, std::shared_ptr<ProducerFactory> producers,
    std::shared_ptr<RewardQueueCommand> rewardQueue, std::shared_ptr<ConfirmBoosterCommand> confirmBooster,
    std::shared_ptr<IBoardSettings> settings, std::shared_ptr<IRandomSource> random,
    std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
    std::shared_ptr<Core::EventAggregator> aggregator, Di::Optional<Ui::AtlasAssetLoader> atlas,
    Di::Optional<Framework::Core::Haptics> haptics, std::shared_ptr<ITaskCardNeeds> tasks,
    std::shared_ptr<Engine::UiSystem> ui, Di::Optional<IActiveBuffs> buffs, std::shared_ptr<IWornCostume> costume,
    std::shared_ptr<Later<IOrderCardDrop>> cardDrop, std::shared_ptr<Later<MergeStorageCommand>> storage,
    std::shared_ptr<TileConsumption> consumption, std::shared_ptr<MergeGridVfx> vfx,
    std::shared_ptr<PowerMergeSettings> powerMerge, std::shared_ptr<ChoiceCrateOpener> choiceCrates,
    std::shared_ptr<Later<IProducerEventTile>> eventTile, Di::Optional<Data::IBuffRegistry> buffRegistry) {
    choiceCrates_ = choiceCrates;
    eventTile_ = std::move(eventTile);
    buffs_ = std::move(buffs);
    BonusTileSpawnChance.SetRegistry(buffRegistry.Shared());
    costume_ = std::move(costume);
    cardDrop_ = std::move(cardDrop);
    storage_ = std::move(storage);
    consumption_ = consumption;
    vfx_ = vfx;
    powerMergeSettings_ = powerMerge;
    // These ten parameters are moved from here on, so code after this call has to use the members
    // and not the parameters.
    BaseMergeTile::Construct(std::move(signals), std::move(dataLoader), std::move(gameData), std::move(tweener),
                             std::move(effects), std::move(gridState), std::move(atlas), std::move(haptics),
                             std::move(tasks), std::move(ui));
    playerState_ = std::move(playerState);
    wallet_ = std::move(wallet);
    producers_ = std::move(producers);
    rewardQueue_ = std::move(rewardQueue);
    confirmBooster_ = std::move(confirmBooster);
    settings_ = std::move(settings);
    random_ = std::move(random);
    time_ = std::move(time);
    analytics_ = std::move(analytics);
    aggregator_ = aggregator;
}

// Both listeners capture this, so they must be gone before the object is. A costume listener
// exists only if Start used costume_, which is why costume_ needs no check of its own.
SingleMergeTile::~SingleMergeTile() {
    if (tileProducer_) tileProducer_->Dispose();
    if (buffListener_ && buffs_) buffs_->RemoveOnBuffChanged(buffListener_);
    if (costumeListener_) costume_->RemoveOnCostumeChanged(costumeListener_);
}

// Works only while a shared pointer owns the object, so it cannot be called from the constructor
// or the destructor.
std::shared_ptr<IMergeTile> SingleMergeTile::Self() {
    return std::dynamic_pointer_cast<IMergeTile>(shared_from_this());
}

Producers::TileProducer* SingleMergeTile::TileProducer() { return tileProducer_.get(); }

// Levels count from 0 along the type's chain: in a chain of five, levels 0 to 4 have a definition,
// while -1 and 5 give null, as does a type without a chain. The result points into the chain and
// is not the caller's to free.
const Data::TileData* SingleMergeTile::Definition(Data::TileType type, int level) const {
    const auto* chain = dataLoader_->TileConfig().FindChain(type);
    if (!chain || level < 0 || level >= static_cast<int>(chain->size())) return nullptr;
    return &(*chain)[static_cast<std::size_t>(level)];
}

const Data::TileData* SingleMergeTile::Definition() const { return Definition(type_, level_); }

// A chain of five gives 4. A type without a chain gives 0, so even its level 0 counts as the last.
int SingleMergeTile::LastLevel(Data::TileType type) const {
    const auto* chain = dataLoader_->TileConfig().FindChain(type);
    return chain ? static_cast<int>(chain->size()) - 1 : 0;
}

// ---- Pool ----------------------------------------------------------------------------------

void SingleMergeTile::OnSpawned(const Data::MergeTileData&) {
    isSpawned_ = true;
    // Only the first parent is remembered. On a later spawn the stored home is kept, whatever
    // parent the object has by then.
    if (!poolHome_ && Owner() && Owner()->Parent()) poolHome_ = Owner()->Parent()->SelfRef();
}

void SingleMergeTile::OnDespawned() {
    isSpawned_ = false;
    if (tweener_ && Owner()) {
        // Running tweens are stopped before the object is reused, or they would go on moving or
        // scaling the next item it shows. The sprite's object is a tween target of its own and is
        // stopped separately.
        tweener_->KillTarget(*Owner());
        if (auto* sprite = TileSprite.Get()) tweener_->KillTarget(*sprite->Owner());
    }
    isTweening_ = false;
    DropProducer();
    // Back under the pool's object, so the board holds only live tiles (and names by cell only
    // the tiles on those cells).
    if (auto* object = Owner()) {
        if (auto* home = poolHome_.Get()) object->SetParent(home);
        object->SetName("SingleMergeTile");
    }
    // The board stays known: a tile that used itself up (a booster's last charge) still places
    // the items its use makes.
}

// Clears what an earlier use of the pooled object left behind and settles the producer state
// before the base reads the record. BindProducer keeps a state it finds and makes a fresh one only
// when there is none.
void SingleMergeTile::Init(const Data::MergeTileData& tileData) {
    isDestroying_ = false;
    isDragging_ = false;
    awaitingConfirmation_ = false;
    buffData_ = nullptr;
    // Without this, a record that has no producer state would take over the supply of the item
    // shown before.
    DropProducer();
    // Copied, so that production on this tile does not change the caller's record.
    if (tileData.ProducerState) producerState_ = std::make_shared<Data::ProducerState>(*tileData.ProducerState);
    // A non-zero seed overrides the saved state: the producer starts from its definition and only
    // the seed is carried over. A record with a supply of 3 and seed 7 thus gets the definition's
    // supply and seed 7. If the definition has no producer, this step changes nothing.
    if (tileData.Seed != 0)
        if (const Data::TileData* definition = Definition(tileData.Type, tileData.Level);
            definition && definition->Producer) {
            producerState_ = std::make_shared<Data::ProducerState>(*definition->Producer);
            producerState_->Seed = tileData.Seed;
        }
    // Looked up by the record's type and level, because type_ and level_ may still describe the
    // object's earlier use until the base has run.
    const Data::TileData* definition = Definition(tileData.Type, tileData.Level);
    const bool worn = definition && !definition->ClothingName.empty() && playerState_ &&
                      definition->ClothingName == playerState_->Data().ActiveCostume;
    Show(EquippedClothingBackground, worn);
    ShowPowerMergeBackground(false, Engine::Color::White());
    BaseMergeTile::Init(tileData);
    // The registry is asked once the tile is placed (its first frame on the board).
    checkBuffOnUpdate_ = !activatedBuffId_.empty();
}

void SingleMergeTile::Start() {
    // Once the buff listener is registered, a further call does nothing, so it is not added twice.
    if (buffListener_) return;
    BaseMergeTile::Start();
    // The listeners live as long as the object, pooled or not: each handler checks that the tile
    // is not destroyed, is spawned and the change is its own.
    if (buffs_)
        buffListener_ = buffs_->AddOnBuffChanged([this](const BuffChange& s) {
            if (IsDestroyed() || !isSpawned_ || isDestroying_ || activatedBuffId_.empty() || s.Id != activatedBuffId_)
                return;
            const Data::TileData* definition = Definition();
            // The matching id is not enough: the buff must also be the one that the tile's present
            // definition names.
            if (!definition || definition->BuffName.empty() || definition->BuffName != s.Name) return;
            // The start of the buff only plays an effect; its end removes the tile, since the item
            // lasts as long as its buff.
            if (s.IsActive)
                PlayEffect(TileEffects::BuffShine);
            else
                DestroySelf(true);
        });
    costumeListener_ = costume_->AddOnCostumeChanged([this](const std::string& costumeId) {
        if (IsDestroyed() || !isSpawned_) return;
        const Data::TileData* definition = Definition();
        // One handler covers both directions: the background appears on a tile whose clothing was
        // just put on and disappears from the one worn before.
        Show(EquippedClothingBackground,
             definition && !definition->ClothingName.empty() && definition->ClothingName == costumeId);
    });
}

// ---- Refresh -------------------------------------------------------------------------------

void SingleMergeTile::UpdateTile() {
    BaseMergeTile::UpdateTile();
    const Data::TileData* definition = Definition();
    // Taken again at each refresh, so a tile whose new level has nothing to consume does not keep
    // the old level's data.
    consumeData_ = definition ? definition->Consume : std::nullopt;
    BindProducer();
    Show(ClothingIcon, definition && !definition->ClothingName.empty());
    const bool free = !isTrapped_ && !isBoxed_ && !isPermanent_ && !IsBubbled();
    // Crates show the marker at every level, even when boxed or trapped. Other tiles need to be
    // free and at the end of their chain: with five levels, level 4 shows it and level 3 does not.
    Show(MaxMergeSprite, Data::TileTypeExtensions::IsCrateType(type_) || (free && level_ >= LastLevel(type_)));
}

void SingleMergeTile::SendProducerEvent(const char* event) {
    Framework::Core::EventParameters parameters{{"Type", Data::ToString(type_)}, {"Level", std::to_string(level_)}};
    if (analytics_) analytics_->Invoke(std::string_view(event), parameters);
}

// Dispose runs while the state still exists, then both are let go. The next BindProducer on a tile
// that produces starts from the definition with seed 0, unless Init has supplied a state in
// between.
void SingleMergeTile::DropProducer() {
    if (tileProducer_) tileProducer_->Dispose();
    tileProducer_.reset();
    producerState_.reset();
}

// Brings the producer in line with the tile's type and level. It may run at every refresh: while
// neither has changed and a producer is bound to the current state, nothing is rebuilt and no
// event is sent.
void SingleMergeTile::BindProducer() {
    const Data::TileData* definition = Definition();
    if (!definition || !definition->Producer) {
        DropProducer();
        RefreshProducerMarkers();
        return;
    }
    // With no producer bound yet this is false, so a state loaded by Init survives the first bind.
    // Only a producer made for another type or level forces a new state.
    const bool changed = tileProducer_ && (tileProducer_->Type() != type_ || tileProducer_->Level() != level_);
    if (!producerState_ || changed) {
        // A tile restored with its state skips this block, so loading a board does not report its
        // producers as added.
        SendProducerEvent(producerState_ ? "GridProducerUpdated" : "GridProducerAdded");
        // The seed alone outlives a change of level. A producer with seed 7 that goes from level 2
        // to level 3 gets level 3's starting state, still with seed 7; a first bind without a
        // state uses 0.
        const int seed = producerState_ ? producerState_->Seed : 0;
        producerState_ = std::make_shared<Data::ProducerState>(*definition->Producer);
        producerState_->Seed = seed;
    }
    // States are compared by address. The producer has to work on the very object the tile holds,
    // because CanProduce and the markers read supply and lock status from producerState_.
    if (!tileProducer_ || changed || &tileProducer_->State() != producerState_.get()) {
        if (tileProducer_) tileProducer_->Dispose();
        tileProducer_.reset();
        if (producers_) {
            // A failed creation is logged and leaves the tile on the board without a producer.
            // CanProduce is then false, and the next call tries again because tileProducer_ is
            // still empty.
            try {
                tileProducer_ = producers_->Create(type_, level_, producerState_);
            } catch (const std::exception& e) {
                Engine::Log::Error("[SingleMergeTile] No producer for " + ToString(type_) + " L" +
                                   std::to_string(level_) + ": " + e.what());
            }
        }
    }
    RefreshProducerMarkers();
}

// Tells only whether there is supply outside a bubble. A locked, boxed or trapped producer also
// passes, so callers that care about those have to check them as RefreshProducerMarkers does.
bool SingleMergeTile::CanProduce() const {
    return tileProducer_ && producerState_ && producerState_->Supply > 0 && !IsBubbled();
}

bool SingleMergeTile::IsChoiceCrate() const {
    return tileProducer_ && tileProducer_->Data().ProducerType == Data::ProducerTypeEnum::ChoiceCrate;
}

void SingleMergeTile::RefreshProducerMarkers() {
    using Status = Data::ProducerState::UnlockStatusType;
    // All four start as off and are decided anew on each call, so no marker is left over from an
    // earlier state.
    bool energy = false, locked = false, unlocking = false, effect = false;
    if (CanProduce()) {
        const Status status = producerState_->UnlockStatus;
        // None counts as unlocked here. The lock markers below do not depend on this, so a boxed
        // producer that is locked still shows its lock.
        const bool free =
            !isBoxed_ && !isTrapped_ && !IsBubbled() && (status == Status::Unlocked || status == Status::None);
        // A producer that costs no energy shows the effect without the energy sign.
        energy = free && tileProducer_->Data().ProducerEnergyCost >= 1;
        effect = free;
        unlocking = status == Status::Unlocking;
        locked = status == Status::Locked;
    } else {
        // An empty producer that is recharging borrows the unlocking marker. A bubbled one that
        // still has supply also comes through here but shows nothing, as its supply is not below
        // 1.
        unlocking = tileProducer_ && producerState_ && producerState_->Supply < 1 && tileProducer_->IsRecharging();
    }
    Show(EnergySprite, energy);
    Show(LockedSprite, locked);
    Show(UnlockingSprite, unlocking);
    Show(ProducerEffect, effect);
    // The empty list is ruled out first, because size() - 1 on it would wrap round to a huge
    // index.
    if (auto* sprite = EnergySprite.Get(); sprite && gameData_ && !gameData_->EnergyBoostIcons.empty()) {
        std::size_t index = 0;
        if (tileProducer_ && playerState_) {
            const auto& data = tileProducer_->Data();
            // Only a rechargeable, non-passive producer that costs energy follows the player's
            // boost level; the others keep the first icon.
            if (data.ProducerEnergyCost >= 1 && !data.IsPassive && data.IsRechargable)
                index = static_cast<std::size_t>(std::max(0, playerState_->Data().EnergyBoostLevel));
        }
        // Levels beyond the list use its last icon: with three icons, boost level 5 gives index 2.
        // A negative level was already raised to 0.
        sprite->sprite = gameData_->EnergyBoostIcons[std::min(index, gameData_->EnergyBoostIcons.size() - 1)];
    }
}

// ---- Every frame ---------------------------------------------------------------------------

void SingleMergeTile::Update() {
    if (!isSpawned_) return;
    if (checkBuffOnUpdate_) DropEndedBuffTile();
    // Asked again because the step above may just have sent the tile back to its pool.
    if (!isSpawned_) return;
    // Passive production waits while the board is hidden; the steps below do not depend on the
    // board being shown.
    if (board_ && board_->Owner() && board_->Owner()->ActiveInHierarchy()) PassiveProducerUpdate();
    TapUpdate();
    PopBubbleIfNecessary();
    RefreshProducerMarkers();
    BaseMergeTile::Update();
}

void SingleMergeTile::PopBubbleIfNecessary() {
    if (!IsBubbled() || !time_ || !dataLoader_) return;
    const auto duration = std::chrono::seconds(dataLoader_->TileConfig().BubbleConfig.BubbleDurationInSeconds);
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
    // The bubble lasts its full duration: with 60 seconds, it is kept at 59.999 and expires at
    // 60.000.
    if (now - bubbleSpawnTime_ < duration) return;
    // The tile only asks for the pop. As long as it stays bubbled past its time, the signal goes
    // out again on each update.
    if (signals_) signals_->Fire(PopBubbleCommand::Signal{.SelectedTile = Self(), .IsExpired = true});
}

// ---- Buffs and hit points -------------------------------------------------------------------

void SingleMergeTile::ActivateBuff(const Data::BuffData* buff) {
    // One buff per tile: its id goes into the tile's record before the buff starts, so a restart
    // finds the tile's buff (or its end).
    if (!buff || !activatedBuffId_.empty() || !buffs_ || !buffs_->RunsBuffs()) return;
    // A new id for each activation lets the listeners of two tiles with the same buff tell their
    // changes apart.
    activatedBuffId_ = Framework::Core::Guid::NewGuid().ToString();
    buffData_ = buff;
    if (board_) {
        // The tile is tracked again before the save, so that the saved record carries the new id.
        board_->TrackTile(gridPosition_, Self(), true);
        board_->ForceBoardSave();
    }
    // Comes last because the listener from Start compares against activatedBuffId_; with the id
    // not yet set, the tile would ignore its own buff's start.
    buffs_->ActivateBuff(*buff, activatedBuffId_);
}

void SingleMergeTile::DropEndedBuffTile() {
    // One check is enough for each placement, so the flag is cleared whatever the outcome. Init
    // sets it again when a tile arrives with a buff id, and later ends come through the listener.
    checkBuffOnUpdate_ = false;
    if (activatedBuffId_.empty() || !buffs_ || isDestroying_) return;
    // A tile whose buff ended while the game was closed (or the board was away) leaves.
    if (!buffs_->IsActive(activatedBuffId_)) DestroySelf(true);
}

void SingleMergeTile::ShowHitpointsProgress() {
    Show(ProgressCanvas, maxHitpoints_ > 0);
    // The test for a positive maximum also keeps the division below from dividing by zero.
    if (auto* bar = HpProgressBar.Get(); bar && maxHitpoints_ > 0) {
        // Three of four hit points give 0.75 of the bar's width; the clamp keeps values below 0 or
        // above the maximum within the bar.
        const float fill = std::clamp(static_cast<float>(hitpoints_) / static_cast<float>(maxHitpoints_), 0.0f, 1.0f);
        bar->Owner()->GetTransform().localScale.x = fill;
    }
}

float SingleMergeTile::Animate() {
    BounceTile();
    return 0.2f;
}

int SingleMergeTile::TryRemoveProducerRequirement(IMergeTile& targetTile) {
    if (!tileProducer_) return 0;
    const int n = tileProducer_->TryRemoveRequiredItem(targetTile.Type(), targetTile.Level());
    if (n >= 1) {
        BounceTile();
        return n;
    }
    // A negative result is passed on unchanged, so the caller can tell it from 0, which also
    // stands for a tile without a producer. Neither makes the tile bounce.
    return n < 0 ? n : 0;
}

// ---- Removal -------------------------------------------------------------------------------

void SingleMergeTile::DestroySelf(bool removeFromBoard) {
    // Set before Destroy, so that the buff listener and DropEndedBuffTile leave a tile alone that
    // is already on its way out.
    isDestroying_ = true;
    HighlightSelf(false);
    Destroy(removeFromBoard);
}

void SingleMergeTile::DestroyInternal() {
    // A tile goes back to its pool once: a second destruction (a buff ending while the tile is
    // already on its way out) finds it despawned and does nothing.
    if (!isSpawned_) return;
    // Sent while the producer is still there; going back to the pool drops it in OnDespawned.
    if (tileProducer_) SendProducerEvent("GridProducerRemoved");
    // A buff tile that leaves ends its buff (nothing when the buff's end is what removes it).
    if (!activatedBuffId_.empty() && buffs_) {
        // The id is copied and cleared before the call. If the change it causes reaches this
        // tile's own listener, that finds an empty id and returns instead of destroying the tile a
        // second time.
        const std::string id = activatedBuffId_;
        activatedBuffId_.clear();
        buffs_->DeactivateBuff(id);
    }
    activatedBuffId_.clear();
    buffData_ = nullptr;
    // The visible background is the sign that this item's costume is being worn, so removing the
    // item also takes the costume off.
    if (Shown(EquippedClothingBackground)) {
        Show(EquippedClothingBackground, false);
        costume_->TakeOff();
    }
    // Without a board to take the tile back, the flag is cleared here, so a second destruction
    // still stops at the check above.
    if (board_)
        board_->DestroySingleTile(*this);
    else
        isSpawned_ = false;
}

// Runs over several frames and removes the tile at the end: half a second of effect, the flight,
// then 0.75 seconds. With a duration of 0.6 the tile is gone after about 1.85 seconds.
Async::Task<void> SingleMergeTile::AnimateAndDestroy(Engine::Vec2 endPosition, float duration) {
    // Both flags are set before the first wait, so that neither a buff's end nor a tap interferes
    // with the tile during the animation.
    isDestroying_ = true;
    isClickBlocked_ = true;
    HighlightSelf(false);
    SetOrder(TileSprite, TileLayerOffset() + DefaultTileSortingLayer + 1);
    PlayEffect(TileEffects::ShrineClear);
    auto& scheduler = GetRuntime().Scheduler();
    co_await scheduler.Delay(0.5);
    if (auto* sprite = TileSprite.Get()) sprite->sortingLayerName = "CanvasSprite";
    if (tweener_ && Owner()) {
        auto& object = *Owner();
        // Two yoyo loops of half the duration each grow the tile to 1.4 times its size and back,
        // so it lands at its starting scale. With 0.6 that is 0.3 seconds up and 0.3 down.
        tweener_->ScaleLocal(object, object.GetTransform().localScale * 1.4f, duration * 0.5)
            .SetLoops(2, Engine::LoopType::Yoyo);
        // The target is converted to the object's local space first, because the tween moves its
        // local position.
        tweener_->MoveLocal(object, Engine::LocalPositionFor(object, endPosition), duration)
            .SetEase(Engine::Ease::InQuad);
    }
    // Waits as long as the tweens run, so the second effect plays where the tile lands.
    co_await scheduler.Delay(duration);
    PlayEffect(TileEffects::ShrineClear);
    co_await scheduler.Delay(0.75);
    // Destroyed only after the last effect has had its time, as the return to the pool kills
    // tweens and moves the object away from the board.
    Destroy(false);
}

}  // namespace Pebblefen::Board
