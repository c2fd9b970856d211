#pragma once
// What every board tile does by itself: it takes its state from a saved record, draws its item
// picture and its overlays (trap, dark trap, box, bubble, check mark, max-merge mark), sorts its
// sprite parts, becomes selected when a finger goes down on it and follows the finger while
// held, merges up and levels down, bounces, makes tweened moves and removes itself. The board
// rules (dropping, merging, producing) belong to SingleMergeTile.
//
// Sorting orders, with L the tile configuration's TileLayerOffset ("tile" and "frame" the orders
// currently set on the item picture and the selection frame):
//   part                     at rest    held   released   tweening   tween done
//   TileSprite               L+3 (L+1   20     rest       21         rest
//                            blocker)
//   energy/locked/unlocking  tile+1     tile+1 tile+1     22         tile+1
//   trap, bubble             tile-1     tile-1 tile-1     20         tile-1
//   HighlightFrame           L+2        20     rest       -          -
//   BoxedSprite              frame-1    frame-1 frame-1   22         tile+1
//   RequiredItemBackground   L          -      -          -          -
//   CheckMark, ClothingIcon, L+5        21     rest       22         rest
//   MaxMergeSprite
#include <memory>
#include <random>
#include <string>

#include "board/IMergeTile.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Camera;
class SpriteRenderer;
class Sprite;
class Tweener;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Core {
class Haptics;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Ui {
class AtlasAssetLoader;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
struct MergeTileData;
class MergeGridState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class ITaskCardNeeds;
class MergeGrid;
class TileEffects;

class BaseMergeTile : public Engine::Component,
                      public IMergeTile,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler {
public:
    static constexpr int SelectedSortingLayer = 20;
    static constexpr int DefaultTileSortingLayer = 3;
    static constexpr int DefaultHighlightSortingLayer = 2;
    static constexpr int DefaultCheckMarkSortingLayer = 5;
    static constexpr int DefaultRequiredItemBackgroundSortingLayer = 0;
    static constexpr int DefaultBlockTileSortingLayer = 1;
    static constexpr const char* MergeGridLayerTag = "MergeGrid";

    // Sprite parts of the template.
    Engine::Ref<Engine::SpriteRenderer> TileSprite, HighlightFrame, CheckMark, RequiredItemBackground, ClothingIcon,
        MaxMergeSprite, EnergySprite, LockedSprite, UnlockingSprite, TrappedSprite, BlackTrappedSprite, BoxedSprite,
        BubbledSprite, ProfileBackgroundSprite, ProfileSprite, PowerMergeBackground, HpProgressBar;
    Engine::Ref<Engine::GameObject> AvatarGroup, ProducerEffect, PowerMergeEffect, ProgressCanvas, EffectsParent;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Engine::Tweener> tweener,
                   std::shared_ptr<TileEffects> effects,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                   Di::Optional<Ui::AtlasAssetLoader> atlas, Di::Optional<Framework::Core::Haptics> haptics,
                   Di::Optional<ITaskCardNeeds> tasks, Di::Optional<Engine::UiSystem> ui);
    ~BaseMergeTile() override;

    // The board that spawned the tile (set by the board before Init); null outside a board.
    void SetBoard(MergeGrid* board) { board_ = board; }
    MergeGrid* Board() const { return board_; }

    // ---- IMergeTile ----
    Engine::GameObject* EffectsTransform() override;
    bool IsSpawned() const override { return isSpawned_; }
    int Level() const override { return level_; }
    Data::TileType Type() const override { return type_; }
    bool IsTrapped() const override { return isTrapped_; }
    void SetIsTrapped(bool trapped) override { isTrapped_ = trapped; }
    bool IsBoxed() const override { return isBoxed_; }
    void SetIsBoxed(bool boxed) override { isBoxed_ = boxed; }
    bool IsPermanent() const override { return isPermanent_; }
    bool IsTweening() const override { return isTweening_; }
    void SetCheckmark(bool active) override;
    int Hitpoints() const override { return hitpoints_; }
    void SetHitpoints(int hitpoints) override { hitpoints_ = hitpoints; }
    int MaxHitpoints() const override { return maxHitpoints_; }
    const std::string& ActivatedBuffId() const override { return activatedBuffId_; }
    SaveTime BubbleSpawnTime() const override { return bubbleSpawnTime_; }
    void SetBubbleSpawnTime(SaveTime time) override { bubbleSpawnTime_ = time; }
    bool IsBubbled() const override { return bubbleSpawnTime_ > SaveTime::min(); }
    void Destroy(bool removeFromParent) override;
    Engine::GameObject& Object() override { return *Owner(); }
    void HighlightSelf(bool enabled) override;
    void TweenPosition(Engine::Vec2 start, Engine::Vec2 end, float duration, bool doScale) override;
    float Animate() override;
    void UpdateTile() override;
    void MergeUp(bool clearSlime) override;
    Cell GridPosition() const override { return gridPosition_; }
    void SetGridPosition(Cell cell) override { gridPosition_ = cell; }
    void BounceTile() override;
    int SocialAvatarId() const override { return socialAvatarId_; }
    int SocialAvatarBackgroundId() const override { return socialAvatarBackgroundId_; }

    // ---- The base's own operations ----
    // Takes the tile's state from the record and draws it.
    void Init(const Data::MergeTileData& tileData);
    // Sorting orders of a tile at rest (the board, right after spawning).
    void InitializeSortingLayers();
    // Places the tile at a world position without a tween.
    void SetPosition(Engine::Vec2 world);
    void LevelDown();
    // Recomputes the check mark: on the main grid (or none), not trapped, boxed, permanent or
    // bubbled, and an active task card needs the item.
    void CheckTasks();
    void StartTileJump();
    void StopTileJump();
    void ShowPowerMergeBackground(bool show, Engine::Color color);
    virtual bool IsConsumable() const { return false; }
    bool IsClickBlocked() const { return isClickBlocked_; }
    bool IsHighlighted() const { return isHighlighted_; }
    bool IsSelected() const { return isSelected_; }
    Engine::Vec2 OriginalPosition() const { return originalPosition_; }
    Engine::Vec2 TargetPosition() const { return targetPosition_; }
    // The world position of the active pointer (first finger), when one is down.
    bool TryGetActiveInputPosition(Engine::Vec2& screen) const;
    Engine::Vec2 ScreenToWorld(Engine::Vec2 screen) const;
    Engine::Vec2 WorldPosition() const;

    // Pointer handling: selection by touch.
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    // Engine hooks.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void OnDrag(Engine::Vec2 world) = 0;
    virtual void DestroyInternal() = 0;
    virtual void OnSelected();
    virtual void OnDeselected();
    // The base's pointer-up handling (the derived release handler runs it).
    void BasePointerUp();
    // The item picture, the frame and the marks at the given orders, the other parts around them.
    void SortAround(int tile, int frame, int marks);
    void SetTweeningSorting();
    void RestoreSortingAfterTween();
    int TileLayerOffset() const;
    void ApplySprite(const std::shared_ptr<Engine::Sprite>& sprite);
    void ApplySpriteAddress(const std::string& address);
    void SetTileSpriteShown(bool shown);
    void PlayEffect(const char* id, bool parented = true);
    void Haptic(bool heavy);
    Engine::Camera* MergeCamera() const;
    static void Show(const Engine::Ref<Engine::SpriteRenderer>& part, bool shown);
    static void Show(const Engine::Ref<Engine::GameObject>& part, bool shown);
    static bool Shown(const Engine::Ref<Engine::SpriteRenderer>& part);
    static void SetOrder(const Engine::Ref<Engine::SpriteRenderer>& part, int order);
    static int OrderOf(const Engine::Ref<Engine::SpriteRenderer>& part);

    // Services.
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<TileEffects> effects_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState_;
    std::shared_ptr<Ui::AtlasAssetLoader> atlas_;
    std::shared_ptr<Framework::Core::Haptics> haptics_;
    std::shared_ptr<ITaskCardNeeds> tasks_;
    std::shared_ptr<Engine::UiSystem> ui_;
    MergeGrid* board_ = nullptr;

    // State from the record.
    Data::TileType type_ = Data::TileType::Ore;
    int level_ = 0;
    bool isTrapped_ = false, isBoxed_ = false, isPermanent_ = false;
    int hitpoints_ = 0, maxHitpoints_ = 0;
    std::string activatedBuffId_;
    SaveTime bubbleSpawnTime_ = SaveTime::min();
    int socialAvatarId_ = -1, socialAvatarBackgroundId_ = -1;

    // Run-time state.
    bool isSpawned_ = false;
    Cell gridPosition_;
    bool isTweening_ = false;
    bool isSelected_ = false;
    bool isHighlighted_ = false;
    bool isClickBlocked_ = false;
    Engine::Vec2 targetPosition_, originalPosition_;
    Engine::Vec2 pointerDownPosition_;
    Engine::Vec2 originalTileScale_{0, 0};
    int originalTileSortingLayer_ = 0, originalHighlightSortingLayer_ = 0, originalCheckMarkSortingLayer_ = 0;

private:
    void RequestSprite();
    void ShowOverlays();
    void JumpTile();

    std::uint64_t cardsListener_ = 0;  // on tasks_: the cards' needs changed
    std::minstd_rand jumpDraws_{12345};
    Engine::Tween highlightFade_, moveTween_, scaleTween_, bounce_, jump_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for late sprite answers
    bool started_ = false;
};

}  // namespace Pebblefen::Board
