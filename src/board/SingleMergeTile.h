#pragma once
// The board item: a pooled tile object with the board's rules.
//
// Dragging and dropping. A drag starts once the pointer is more than 0.1 world units from where
// it went down; the tile follows it. On release the drop is resolved in this order (the first
// that applies wins; "in the board" and "occupied" are of the cell under the tile):
//   1 in the board, not occupied               move there
//   2 in the board, a scissors booster          split the target in two of the level below
//   3 in the board, a merge mirror              merge the target up once
//   4 in the board, a level-0 power wand        power merge (snaps back until that is built)
//   5 the merge test passes                     merge
//   6 in the board, occupied, another cell, and the occupant can move
//                                               feed a waiting producer, else push the
//                                               occupant to the free cell nearest the drop
//                                               (swap on a full board)
//   7 over the storage button, admitted         into storage (MergeStorageCommand)
//   8 over an order card that needs the item    hand it in (no card strip yet: never)
//   9 otherwise                                 snap back
// A release without a drag is a tap: a selected producer with supply produces (a choice crate
// opens), an exhausted producer is cleared, a consumable is consumed.
//
// Merging: two equal items (same kind and level, equal producer unlock status, below the chain's
// highest level, neither bubbled, the target not boxed, slimed or tweening, the kind mergeable)
// become one of the next level in the target's cell; boxed neighbours open; a bonus item or a
// bubble copy may appear; OnMergeSignal.
//
// Producing: a tap on a selected producer, and holding it for more than 0.5 s and then every
// more than 0.1 s (fixed-step time) while the finger stays on its cell, spends energy (plus the
// energy boost's surcharge) and drops an item on the nearest free cell searched from the
// producer. The board record is force-saved with the new item BEFORE the energy is taken, so a
// kill between the two never loses what was paid; energy that could not be taken then costs
// nothing. Passive producers fill their free neighbours by themselves.
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "board/BaseMergeTile.h"
#include "board/IOrderCardDrop.h"
#include "board/IProducerEventTile.h"
#include "board/Later.h"
#include "data/BuffableFloat.h"
#include "data/ConsumeData.h"
#include "data/MergeGridData.h"
#include "data/ProducerData.h"
#include "platform/di/Deps.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/Subscription.h"
#include "producers/TileProducer.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {
struct BuffData;
struct TileData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {
using Engine::IRandomSource;

}  // namespace Pebblefen::Board
namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Producers {
class WeightedTileSelector;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class EventAggregator;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class ChoiceCrateOpener;
class ConfirmBoosterCommand;
class IActiveBuffs;
class IWornCostume;
class IBoardSettings;
class MergeStorageCommand;
class MergeGridVfx;
class PowerMergeSettings;
class TileConsumption;
class RewardQueueCommand;

class SingleMergeTile : public BaseMergeTile {
public:
    using Pool = Di::MemoryPool<SingleMergeTile, Data::MergeTileData>;
    using ProducerFactory = Producers::TileProducer::Factory;

    static constexpr float DragThreshold = 0.1f;
    static constexpr float SnapBackSeconds = 0.2f;
    static constexpr double ProductionDelay = 0.5;
    static constexpr double ProductionInterval = 0.1;
    static constexpr float LuckyShare = 0.05f;

    // The chance that a merge leaves a level-0 item of the kind: its base is a value of the
    // template, raised by the MergeLuck buffs while they run.
    Data::BuffableFloat BonusTileSpawnChance{0, Data::BuffType::Incremental, Data::BuffAttribute::MergeLuck};
    Engine::Ref<Engine::SpriteRenderer> EquippedClothingBackground;

    void Construct(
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
        std::shared_ptr<Later<IOrderCardDrop>> cardDrop = {}, std::shared_ptr<Later<MergeStorageCommand>> storage = {},
        std::shared_ptr<TileConsumption> consumption = {}, std::shared_ptr<MergeGridVfx> vfx = {},
        std::shared_ptr<PowerMergeSettings> powerMerge = {}, std::shared_ptr<ChoiceCrateOpener> choiceCrates = {},
        std::shared_ptr<Later<IProducerEventTile>> eventTile = {}, Di::Optional<Data::IBuffRegistry> buffRegistry = {});
    ~SingleMergeTile() override;

    // ---- Pool ----
    // Marks the tile spawned; the board then gives it its board and initialises it.
    void OnSpawned(const Data::MergeTileData& tileData);
    void OnDespawned();
    // Takes the state from the record (the producer state, or a fresh one for a record with a
    // seed), then the base initialisation, which draws the tile.
    void Init(const Data::MergeTileData& tileData);

    // ---- IMergeTile ----
    void PowerMerge(const TileMap& inclusions) override;
    Data::ProducerState* ProducerState() override { return producerState_.get(); }
    Producers::TileProducer* TileProducer() override;
    void PreDestroy() override {}
    void UpdateTile() override;
    int TryRemoveProducerRequirement(IMergeTile& targetTile) override;
    Async::Task<void> AnimateAndDestroy(Engine::Vec2 endPosition, float duration) override;
    // Starts the tile's buff under a new id kept in the tile's record; nothing without a buff,
    // with a buff already started or where no buffs run.
    void ActivateBuff(const Data::BuffData* buff) override;
    void ShowHitpointsProgress() override;
    float Animate() override;

    bool IsConsumable() const override { return consumeData_.has_value(); }
    bool IsDragging() const { return isDragging_; }
    bool IsDestroying() const { return isDestroying_; }
    const std::shared_ptr<Data::ProducerState>& SharedProducerState() const { return producerState_; }

    // ---- Producing ----
    bool CanProduce() const;
    bool IsChoiceCrate() const;
    // Into the nearest free cell (tap and hold); into a chosen cell (passive production).
    void ProduceItem();
    void ProduceItem(Cell targetGridPos);
    // Near a cell, or into the reward queue when the board is full.
    void SpawnOrRewardTile(Cell cell, Data::TileType type, int level);
    bool TryClearExhaustedProducer();
    void OpenChoiceBox();
    void ResetTapAndHold();

    // ---- Merging ----
    // The conditions of a merge onto `target` dropped at `dropPosition`, in the order they are
    // tested; 0 when all hold, else the number of the first that fails: 1 the drop is on the
    // board, 2 the target matches (kind, level, producer unlock status), 3 below the chain's
    // highest merge level, 4 not the tile's own cell, 5 no producer past Locked, 6 the target is
    // not boxed, 7 this tile is not bubbled, 8 the target is not bubbled, 9 the target has no
    // hit points left, 10 the target is not tweening, 11 the kind is mergeable.
    int FirstFailedMergeCondition(IMergeTile& target, Engine::Vec2 dropPosition) const;
    // Opens the boxed tiles around the cell under the position.
    void ClearAdjacentBoxedTiles(Engine::Vec2 targetPosition);
    bool PossiblySpawnBonusTile();
    bool PossiblySpawnBubbleTile(Engine::Vec2 atPosition);
    // A bubble copy of an item of that kind and level.
    bool PossiblySpawnBubbleTile(Engine::Vec2 atPosition, Data::TileType type, int level);
    // The bubble copy the board's settings and the player's level allow, drawn by chance (none
    // when the draw or a rule says no); made by the caller.
    std::optional<Data::MergeTileData> DrawBubbleTile(Data::TileType type, int level);
    // The release handler (the derived pointer-up).
    void OnPointerUp(Engine::PointerEventData& e) override;
    void Release();
    void PopBubbleIfNecessary();
    // A tile placed with the id of a buff that no longer runs destroys itself.
    void DropEndedBuffTile();

    void Start() override;
    void Update() override;

protected:
    void OnDrag(Engine::Vec2 world) override;
    void DestroyInternal() override;

private:
    struct Produced {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        int Weight = 0;
    };
    const Data::TileData* Definition() const;
    const Data::TileData* Definition(Data::TileType type, int level) const;
    int LastLevel(Data::TileType type) const;
    void BindProducer();
    void DropProducer();
    void RefreshProducerMarkers();
    void ResolveDrop();
    void ResolveTap();
    void Merge(const std::shared_ptr<IMergeTile>& target);
    void MoveTo();
    void FeedOrDisplace(const std::shared_ptr<IMergeTile>& occupant);
    Async::Task<void> Scissors(std::shared_ptr<IMergeTile> target, int scissorsLevel);
    Async::Task<void> Mirror(std::shared_ptr<IMergeTile> target, int mirrorLevel);
    void Stack(const std::shared_ptr<IMergeTile>& target, int times);
    // Drop row 4: the level-0 wand on an item whose group reaches the threshold starts its power
    // merge; false (the wand goes back) otherwise.
    bool TryPowerMerge(const std::shared_ptr<IMergeTile>& origin);
    std::shared_ptr<Producers::WeightedTileSelector> PowerMergeSelector();
    Async::Task<void> RunPowerMerge(TileMap inclusions);
    void UseCharge();
    void SnapBack();
    // Drop row 8: an order card of the strip takes the item (recorded and saved at once); the
    // tile leaves the board, saved at once too, and plays out.
    bool HandInToOrderCard();
    // The storage button's side of a drag (SingleMergeTileStorage.cpp).
    bool IsOverStorageButton();
    void UpdateStorageHover();
    bool StoreOnStorageButton();
    Async::Task<void> LeaveForOrderCard();
    void Settle(Engine::Vec2 at);
    void FinishRelease();
    void ProduceCore(const std::function<std::shared_ptr<IMergeTile>(const Produced&)>& makeTile);
    // After a production, also a refused one (`produced` false): the live event's tile, then the
    // end of an exhausted producer.
    void PostProducedItem(bool produced = false);
    // "Lucky!" over where the new item lands.
    void ShowLucky(IMergeTile& tile);
    void ConvertExhaustedProducer(const Data::ProducerData::ExhaustionItem& item);
    void TapUpdate();
    void PassiveProducerUpdate();
    void ConsumeTile();
    Async::Task<void> ConsumeSunshine(Data::ConsumeData record, Cell cell, Engine::Vec2 at);
    // The consumed tile goes back to its pool (it already left the board).
    void FinishConsumption();
    void FireTapAndHoldProducerEvent(int count);
    void DestroySelf(bool removeFromBoard);
    void SendProducerEvent(const char* event);
    std::shared_ptr<IMergeTile> Self();

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<ProducerFactory> producers_;
    std::shared_ptr<RewardQueueCommand> rewardQueue_;
    std::shared_ptr<ConfirmBoosterCommand> confirmBooster_;
    std::shared_ptr<Later<IOrderCardDrop>> cardDrop_;
    std::shared_ptr<Later<MergeStorageCommand>> storage_;
    std::shared_ptr<IBoardSettings> settings_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Core::EventAggregator> aggregator_;
    std::shared_ptr<TileConsumption> consumption_;
    std::shared_ptr<MergeGridVfx> vfx_;
    std::shared_ptr<PowerMergeSettings> powerMergeSettings_;
    std::shared_ptr<ChoiceCrateOpener> choiceCrates_;
    std::shared_ptr<Later<IProducerEventTile>> eventTile_;

    std::shared_ptr<Data::ProducerState> producerState_;
    std::shared_ptr<Producers::TileProducer> tileProducer_;
    std::optional<Data::ConsumeData> consumeData_;
    std::shared_ptr<Producers::WeightedTileSelector> powerMergeRewards_;
    const Data::BuffData* buffData_ = nullptr;
    bool checkBuffOnUpdate_ = false;  // a tile placed with a buff id asks the registry once
    bool isDragging_ = false;
    bool isDestroying_ = false;
    bool isOnTopOfStorage_ = false;
    bool isTapAndHoldActive_ = false;
    int tapAndHoldCount_ = 0;
    bool mouseDown_ = false;
    double mouseDownTime_ = 0, lastProduced_ = 0;
    bool awaitingConfirmation_ = false;
    Engine::Ref<Engine::GameObject> poolHome_;
    Di::Optional<IActiveBuffs> buffs_;
    std::shared_ptr<IWornCostume> costume_;
    std::uint64_t buffListener_ = 0, costumeListener_ = 0;
};

}  // namespace Pebblefen::Board
