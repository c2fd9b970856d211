/*
 * Holds the state of one board tile and draws, sorts and moves it. Init copies the tile data into
 * the fields, and UpdateTile turns them into a sprite and overlays; level changes go through
 * UpdateTile too. A press selects the tile, Update feeds the pointer position to OnDrag while it
 * is held, and the release puts the sorting back. The flags isSelected_, isTweening_ and
 * isClickBlocked_ keep dragging and tweening apart. InitializeSortingLayers records the resting
 * orders to which selection and tweens later return.
 */
#include "board/BaseMergeTile.h"

#include <algorithm>
#include <limits>

#include "board/BoardSignals.h"
#include "board/ITaskCardNeeds.h"
#include "board/MergeGrid.h"
#include "board/TileEffects.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/MergeGridState.h"
#include "framework/core/Haptics.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileGrid.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "ui/AtlasAssetLoader.h"

namespace Pebblefen::Board {

namespace {
constexpr Engine::Color kTrappedTint{0.55f, 0.55f, 0.6f, 1};
constexpr float kBubbleAlpha = 0.7f;
constexpr float kBubbleScale = 0.8f;
}  // namespace

// Takes the card listener off, because its callback captures this and the task service may outlive
// the tile.
BaseMergeTile::~BaseMergeTile() {
    if (tasks_ && cardsListener_) tasks_->RemoveOnCardsChanged(cardsListener_);
}

void BaseMergeTile::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
                              std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Engine::Tweener> tweener,
                              std::shared_ptr<TileEffects> effects,
                              std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                              Di::Optional<Ui::AtlasAssetLoader> atlas, Di::Optional<Framework::Core::Haptics> haptics,
                              Di::Optional<ITaskCardNeeds> tasks, Di::Optional<Engine::UiSystem> ui) {
    signals_ = std::move(signals);
    dataLoader_ = std::move(dataLoader);
    gameData_ = std::move(gameData);
    tweener_ = std::move(tweener);
    effects_ = std::move(effects);
    gridState_ = std::move(gridState);
    // The optional services may be null from here on, so code that uses them checks first.
    atlas_ = atlas.Shared();
    haptics_ = haptics.Shared();
    tasks_ = tasks.Shared();
    ui_ = ui.Shared();
}

Engine::GameObject* BaseMergeTile::EffectsTransform() { return EffectsParent ? EffectsParent.Get() : Owner(); }

// ---- Parts -------------------------------------------------------------------------------

void BaseMergeTile::Show(const Engine::Ref<Engine::SpriteRenderer>& part, bool shown) {
    if (auto* p = part.Get())
        if (auto* o = p->Owner()) o->SetActive(shown);
}

void BaseMergeTile::Show(const Engine::Ref<Engine::GameObject>& part, bool shown) {
    if (auto* o = part.Get()) o->SetActive(shown);
}

bool BaseMergeTile::Shown(const Engine::Ref<Engine::SpriteRenderer>& part) {
    auto* p = part.Get();
    return p && p->Owner() && p->Owner()->ActiveSelf();
}

void BaseMergeTile::SetOrder(const Engine::Ref<Engine::SpriteRenderer>& part, int order) {
    if (auto* p = part.Get()) p->sortingOrder = order;
}

// A missing part answers 0, so orders worked out from it start at 0.
int BaseMergeTile::OrderOf(const Engine::Ref<Engine::SpriteRenderer>& part) {
    auto* p = part.Get();
    return p ? p->sortingOrder : 0;
}

void BaseMergeTile::SetTileSpriteShown(bool shown) { Show(TileSprite, shown); }

int BaseMergeTile::TileLayerOffset() const { return dataLoader_ ? dataLoader_->TileConfig().TileLayerOffset : 0; }

void BaseMergeTile::SetCheckmark(bool active) {
    Show(CheckMark, active);
    Show(RequiredItemBackground, active);
}

Engine::Vec2 BaseMergeTile::WorldPosition() const {
    return Owner() ? Engine::WorldPositionOf(*Owner()) : Engine::Vec2{};
}

void BaseMergeTile::SetPosition(Engine::Vec2 world) {
    if (auto* o = Owner()) Engine::SetWorldPosition(*o, world);
}

// Prefers the camera on the object tagged MergeCamera; if there is no such object, or it carries
// no camera, the main camera stands in. Null when the tile is in no scene.
Engine::Camera* BaseMergeTile::MergeCamera() const {
    if (!Owner() || !Owner()->GetScene()) return nullptr;
    auto& scenes = GetRuntime().Scenes();
    if (auto* tagged = scenes.FindWithTag("MergeCamera", false))
        if (auto* camera = tagged->GetComponent<Engine::Camera>()) return camera;
    return Engine::Camera::Main(scenes);
}

// Without a camera the screen point is returned unchanged.
Engine::Vec2 BaseMergeTile::ScreenToWorld(Engine::Vec2 screen) const {
    auto* camera = MergeCamera();
    return camera ? camera->ScreenToWorld(screen) : screen;
}

// On false the output is left as it was, so callers must test the result before using it.
bool BaseMergeTile::TryGetActiveInputPosition(Engine::Vec2& screen) const {
    if (!ui_) return false;
    auto position = ui_->Touch().FirstPosition();
    if (!position) return false;
    screen = *position;
    return true;
}

void BaseMergeTile::Haptic(bool heavy) {
    if (!haptics_) return;
    if (heavy)
        haptics_->HeavyClick();
    else
        haptics_->LightClick();
}

void BaseMergeTile::PlayEffect(const char* id, bool parented) {
    if (effects_) effects_->Play(*this, id, parented);
}

// ---- Life cycle ----------------------------------------------------------------------------

void BaseMergeTile::Start() {
    // A second run would add another listener and overwrite the handle of the first, which could
    // then no longer be removed.
    if (started_) return;
    started_ = true;
    if (tasks_)
        cardsListener_ = tasks_->AddOnCardsChanged([this] {
            if (!IsDestroyed() && isSpawned_) CheckTasks();
        });
}

void BaseMergeTile::OnEnable() {
    // The grid cell decides where a tile belongs. A tile in a running move keeps its present
    // position, but its resting and target positions are set to the cell centre as well.
    if (board_ && isSpawned_) {
        const Engine::Vec2 centre = board_->CellCenter(gridPosition_);
        if (!isTweening_) SetPosition(centre);
        originalPosition_ = targetPosition_ = centre;
    }
    StartTileJump();
    if (isSpawned_) CheckTasks();
}

void BaseMergeTile::OnDisable() {
    // Releases a held tile as a pointer up would, so that it does not come back still selected,
    // raised and highlighted.
    if (isSelected_) {
        BasePointerUp();
        if (highlightFade_.IsActive()) highlightFade_.Kill();
        HighlightSelf(false);
    }
    // Has to come after the release above, since BasePointerUp starts the jump again.
    StopTileJump();
}

void BaseMergeTile::Update() {
    // A tile that is trapped, boxed or permanent stays in its cell, and one in a tween is moved by
    // the tween, not by the pointer.
    if (!isSelected_ || isTrapped_ || isBoxed_ || isPermanent_ || isTweening_) return;
    Engine::Vec2 screen;
    if (TryGetActiveInputPosition(screen)) OnDrag(ScreenToWorld(screen));
}

void BaseMergeTile::Init(const Data::MergeTileData& tileData) {
    // Snaps first, because the resting and target positions below are read from the world
    // position.
    if (board_ && Owner()) SetPosition(board_->GetSnapPos(WorldPosition()));
    type_ = tileData.Type;
    level_ = tileData.Level;
    isTrapped_ = tileData.IsTrapped;
    hitpoints_ = tileData.Hitpoints;
    maxHitpoints_ = tileData.MaxHitpoints;
    isBoxed_ = tileData.IsBoxed;
    isPermanent_ = tileData.IsPermanent;
    bubbleSpawnTime_ = tileData.BubbleSpawnTime;
    activatedBuffId_ = tileData.ActivatedBuffId;
    socialAvatarId_ = tileData.SocialAvatarId;
    socialAvatarBackgroundId_ = tileData.SocialAvatarBackgroundId;

    Show(TileSprite, true);
    // BoxedSprite must be hidden before UpdateTile: ShowOverlays takes a visible box on an unboxed
    // tile as one just broken, and would play the break effect on a tile that is merely set up
    // anew.
    for (auto* part : {&EnergySprite, &LockedSprite, &UnlockingSprite, &TrappedSprite, &BlackTrappedSprite,
                       &BoxedSprite, &BubbledSprite, &ClothingIcon, &MaxMergeSprite})
        Show(*part, false);
    Show(ProducerEffect, false);
    Show(ProgressCanvas, false);
    originalPosition_ = targetPosition_ = WorldPosition();
    // A zero vector means the scale is not captured yet. It is taken once only: on a later Init
    // the sprite may still have the bubble scale, and 0.8 captured as the original would shrink
    // the next bubble to 0.64.
    if (auto* sprite = TileSprite.Get(); sprite && originalTileScale_ == Engine::Vec2{0, 0})
        originalTileScale_ = sprite->Owner()->GetTransform().localScale;
    isHighlighted_ = false;
    isSelected_ = false;
    isTweening_ = false;
    if (auto* frame = HighlightFrame.Get()) frame->color = {1, 1, 1, 0};
    isClickBlocked_ = false;
    // Stops effects left from earlier use before UpdateTile starts those of the new state.
    if (auto* holder = EffectsParent.Get()) TileEffects::StopAllUnder(*holder);
    UpdateTile();
    StartTileJump();
}

// ---- Drawing -------------------------------------------------------------------------------

void BaseMergeTile::ApplySprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    // Without a sprite the present picture stays.
    auto* renderer = TileSprite.Get();
    if (!sprite || !renderer) return;
    renderer->SetSprite(sprite);
}

// Replaces the held sprite by an address; an empty address leaves the present picture.
void BaseMergeTile::ApplySpriteAddress(const std::string& address) {
    auto* renderer = TileSprite.Get();
    if (address.empty() || !renderer) return;
    renderer->SetSprite(nullptr);
    renderer->sprite = address;
}

// Picks the picture in up to three ways: by address when there is no atlas loader, from the cache
// when the sprite is there, else by a load that answers through a callback. Until that answer the
// loading icon is shown, or nothing if there is none. A boxed tile keeps its sprite hidden on all
// of these paths.
void BaseMergeTile::RequestSprite() {
    const std::string key = Ui::AtlasAssetLoader::GetMergeTileKey(type_, level_);
    if (!atlas_) {
        // Without the atlas loader the picture is named by its address in the item atlas.
        ApplySpriteAddress("Atlas/MergeTiles/" + key);
        SetTileSpriteShown(!isBoxed_);
        return;
    }
    if (auto cached = atlas_->GetCachedMergeTile(type_, level_)) {
        ApplySprite(cached);
        SetTileSpriteShown(!isBoxed_);
        return;
    }
    const std::string loading = gameData_ ? gameData_->LoadingIcon() : std::string();
    if (!loading.empty()) {
        ApplySpriteAddress(loading);
        SetTileSpriteShown(!isBoxed_);
    } else {
        SetTileSpriteShown(false);
    }
    // The type and level are copied because the tile may change before the load answers.
    const Data::TileType requestedType = type_;
    const int requestedLevel = level_;
    std::weak_ptr<int> alive = alive_;
    atlas_->LoadMergeTileSpriteAsync(
        type_, level_, [this, alive, requestedType, requestedLevel, loading](std::shared_ptr<Engine::Sprite> sprite) {
            // The alive check comes first, as this may dangle once the token has expired. An
            // answer for another type or level is dropped: if level 3 was requested and the tile
            // has since merged to 4, the late sprite of 3 must not replace the newer picture.
            if (alive.expired() || IsDestroyed() || type_ != requestedType || level_ != requestedLevel) return;
            if (sprite) {
                ApplySprite(sprite);
                SetTileSpriteShown(!isBoxed_);
                return;
            }
            Engine::Log::Warning("Failed to load sprite for " + ToString(requestedType) + " Level " +
                                 std::to_string(requestedLevel) + ", loading MissingMergeTile");
            // With a loading icon the failed tile keeps showing it; MissingMergeTile is loaded
            // only when there is no such icon.
            if (!loading.empty()) {
                ApplySpriteAddress(loading);
                return;
            }
            atlas_->LoadSpriteAsync("MissingMergeTile", [this, alive](std::shared_ptr<Engine::Sprite> missing) {
                // Again the token is tested before any use of this, since this load can also
                // outlast the tile.
                if (alive.expired() || IsDestroyed() || !missing) return;
                ApplySprite(missing);
                SetTileSpriteShown(!isBoxed_);
            });
        });
}

void BaseMergeTile::UpdateTile() {
    RequestSprite();
    ShowOverlays();
}

void BaseMergeTile::ShowOverlays() {
    // The hitpoints choose the cover of a trapped, unboxed tile: with a maximum of 0 it is
    // TrappedSprite, with 3 of 3 left it is BlackTrappedSprite, and with 0 of 3 left neither is
    // shown.
    Show(TrappedSprite, isTrapped_ && !isBoxed_ && maxHitpoints_ == 0);
    Show(BlackTrappedSprite, isTrapped_ && !isBoxed_ && hitpoints_ > 0);
    const bool bubbled = IsBubbled();
    Show(BubbledSprite, bubbled && !isBoxed_ && !isTrapped_);
    if (auto* sprite = TileSprite.Get()) {
        Engine::Color tint = isTrapped_ ? kTrappedTint : Engine::Color::White();
        tint.a = bubbled ? kBubbleAlpha : 1.0f;
        sprite->color = tint;
        // The scale is worked out from the captured original and not from the present one, so
        // repeated calls do not add up: an original of 1 gives 0.8 for a bubble however often this
        // runs.
        if (originalTileScale_ != Engine::Vec2{0, 0})
            sprite->Owner()->GetTransform().localScale =
                bubbled ? originalTileScale_ * kBubbleScale : originalTileScale_;
    }
    const bool social = type_ == Data::TileType::SocialEnergy;
    Show(AvatarGroup, social);
    if (social)
        PlayEffect(TileEffects::SocialSparkleEffect);
    else
        StopTileJump();
    if (type_ == Data::TileType::SocialGift) PlayEffect(TileEffects::SocialSparkleEffect);
    // Compares the box still on screen with the new flag, which is how the moment of breaking is
    // noticed. It must run before the box is redrawn below, or the old state would be lost.
    if (Shown(BoxedSprite) && !isBoxed_) {
        PlayEffect(TileEffects::BoxBreak);
        BounceTile();
    }
    Show(BoxedSprite, isBoxed_);
    CheckTasks();
}

// Marks the tile when a task card asks for its type and level. Only tiles of the main grid that
// are not trapped, boxed, permanent or bubbled qualify; without a board or an active config the
// tile counts as on the main grid.
void BaseMergeTile::CheckTasks() {
    const Data::MergeGridConfig* config = board_ ? board_->ActiveGridConfig() : nullptr;
    const bool mainGrid = !config || config->Identifier == Data::MergeGridState::InventoryKey;
    const bool free = !isTrapped_ && !isBoxed_ && !isPermanent_ && !IsBubbled();
    SetCheckmark(mainGrid && free && tasks_ && tasks_->HasTask(level_, type_));
}

// ---- Sorting -------------------------------------------------------------------------------

void BaseMergeTile::InitializeSortingLayers() {
    const int l = TileLayerOffset();
    const int tile =
        l + (type_ == Data::TileType::BlockedTile ? DefaultBlockTileSortingLayer : DefaultTileSortingLayer);
    SetOrder(TileSprite, tile);
    for (auto* part : {&EnergySprite, &LockedSprite, &UnlockingSprite}) SetOrder(*part, tile + 1);
    SetOrder(TrappedSprite, tile - 1);
    SetOrder(BubbledSprite, tile - 1);
    SetOrder(BlackTrappedSprite, tile - 1);
    SetOrder(HighlightFrame, l + DefaultHighlightSortingLayer);
    SetOrder(BoxedSprite, l + DefaultHighlightSortingLayer - 1);
    SetOrder(RequiredItemBackground, l + DefaultRequiredItemBackgroundSortingLayer);
    for (auto* part : {&CheckMark, &ClothingIcon, &MaxMergeSprite}) SetOrder(*part, l + DefaultCheckMarkSortingLayer);
    SetOrder(ProfileBackgroundSprite, tile);
    SetOrder(ProfileSprite, tile);
    // Read back after the orders are set, because OnDeselected and RestoreSortingAfterTween return
    // to these values.
    originalTileSortingLayer_ = OrderOf(TileSprite);
    originalHighlightSortingLayer_ = OrderOf(HighlightFrame);
    originalCheckMarkSortingLayer_ = OrderOf(CheckMark);
    if (auto* p = HighlightFrame.Get()) p->sortingLayerName = "Default";
    if (auto* p = TileSprite.Get()) p->sortingLayerName = "Default";
}

// Shared by selecting and deselecting, so both move the same parts. For a selected tile the sprite
// and frame share one order, the marks and icons lie one above it, and the trapped, bubble and box
// sprites one below.
void BaseMergeTile::SortAround(int tile, int frame, int marks) {
    SetOrder(TileSprite, tile);
    SetOrder(HighlightFrame, frame);
    for (auto* part : {&CheckMark, &ClothingIcon, &MaxMergeSprite}) SetOrder(*part, marks);
    for (auto* part : {&EnergySprite, &LockedSprite, &UnlockingSprite}) SetOrder(*part, tile + 1);
    SetOrder(TrappedSprite, tile - 1);
    SetOrder(BubbledSprite, tile - 1);
    SetOrder(BoxedSprite, frame - 1);
    SetOrder(ProfileBackgroundSprite, tile);
    SetOrder(ProfileSprite, tile);
}

void BaseMergeTile::OnSelected() { SortAround(SelectedSortingLayer, SelectedSortingLayer, SelectedSortingLayer + 1); }

void BaseMergeTile::OnDeselected() {
    SortAround(originalTileSortingLayer_, originalHighlightSortingLayer_, originalCheckMarkSortingLayer_);
}

// Puts the sprite one above SelectedSortingLayer, so a flying tile passes over a selected one; its
// icons and marks go one higher still.
void BaseMergeTile::SetTweeningSorting() {
    SetOrder(TileSprite, SelectedSortingLayer + 1);
    for (auto* part :
         {&EnergySprite, &LockedSprite, &UnlockingSprite, &BoxedSprite, &CheckMark, &ClothingIcon, &MaxMergeSprite})
        SetOrder(*part, SelectedSortingLayer + 2);
    SetOrder(TrappedSprite, SelectedSortingLayer);
    SetOrder(BubbledSprite, SelectedSortingLayer);
}

void BaseMergeTile::RestoreSortingAfterTween() {
    // The tile's order is restored first, since the orders of the icons and back sprites are
    // derived from it.
    SetOrder(TileSprite, originalTileSortingLayer_);
    const int tile = OrderOf(TileSprite);
    for (auto* part : {&EnergySprite, &LockedSprite, &UnlockingSprite, &BoxedSprite}) SetOrder(*part, tile + 1);
    SetOrder(TrappedSprite, tile - 1);
    SetOrder(BubbledSprite, tile - 1);
    for (auto* part : {&CheckMark, &ClothingIcon, &MaxMergeSprite}) SetOrder(*part, originalCheckMarkSortingLayer_);
}

// ---- Selection and movement ----------------------------------------------------------------

void BaseMergeTile::HighlightSelf(bool enabled) {
    // A tile that is not highlighted must not go on, or switching it off would clear the board's
    // selection, which may belong to another tile.
    if (!enabled && !isHighlighted_) return;
    if (board_) {
        // shared_from_this needs a tile that is already held by a shared pointer.
        auto self = std::dynamic_pointer_cast<IMergeTile>(shared_from_this());
        board_->SetSelectedTile(enabled ? self : nullptr);
    }
    isHighlighted_ = enabled;
    auto* frame = HighlightFrame.Get();
    if (!frame) return;
    // A fade still running would go on writing the alpha and undo the colour set below.
    if (highlightFade_.IsActive()) highlightFade_.Kill();
    if (enabled && tweener_) {
        // The callbacks capture the reference to the frame, not the tile, and test it on each use,
        // because the frame may be gone before the fade ends.
        Engine::Ref<Engine::SpriteRenderer> target = HighlightFrame;
        highlightFade_ = tweener_->To([target] { return target ? target->color.a : 1.0f; },
                                      [target](float a) {
                                          if (target) target->color.a = a;
                                      },
                                      1.0f, 0.15, *frame);
    } else {
        // Only switching on fades, over 0.15 seconds; switching off, or having no tweener, takes
        // effect at once.
        frame->color = enabled ? Engine::Color::White() : Engine::Color{1, 1, 1, 0};
    }
}

void BaseMergeTile::OnPointerDown(Engine::PointerEventData& e) {
    // A second finger, a permanent tile or one that is still flying starts no selection.
    if ((ui_ && ui_->Touch().PointersDown() > 1) || isPermanent_ || isClickBlocked_) return;
    // The lock is asked for after the refusals above, so that a refused press does not hold the
    // grid.
    if (board_ && !board_->TryLockGrid(*this)) return;
    const Engine::Vec2 centre = board_ ? board_->CellCenter(gridPosition_) : WorldPosition();
    // The cell centre, and not the present position, becomes the place to return to.
    originalPosition_ = targetPosition_ = centre;
    pointerDownPosition_ = ScreenToWorld(e.position);
    isSelected_ = true;
    StopTileJump();
    OnSelected();
}

void BaseMergeTile::BasePointerUp() {
    isSelected_ = false;
    StartTileJump();
    OnDeselected();
}

void BaseMergeTile::OnPointerUp(Engine::PointerEventData&) { BasePointerUp(); }

void BaseMergeTile::TweenPosition(Engine::Vec2 start, Engine::Vec2 end, float duration, bool doScale) {
    auto* object = Owner();
    if (!object) return;
    // The resting position is the destination from the start, not only on arrival.
    originalPosition_ = targetPosition_ = end;
    if (moveTween_.IsActive()) moveTween_.Kill();
    if (scaleTween_.IsActive()) {
        scaleTween_.Kill();
        // A scale tween killed midway leaves the object enlarged. Without the reset the next one
        // would build on that: from 1.2 it would grow to 1.68 instead of 1.4, and return to 1.2.
        object->GetTransform().localScale = {1, 1};
    }
    SetPosition(start);
    isClickBlocked_ = true;
    SetTweeningSorting();
    // Without a tweener the tile is put at its end at once, and sorting and clicks are restored
    // here, since no completion callback will run.
    if (!tweener_) {
        SetPosition(end);
        RestoreSortingAfterTween();
        isClickBlocked_ = false;
        return;
    }
    if (doScale) {
        const Engine::Vec2 scale = object->GetTransform().localScale;
        // Two yoyo loops of half the duration grow the tile and shrink it back: in a move of 0.4
        // seconds it is largest after 0.2 and back at its scale on arrival.
        scaleTween_ = tweener_->ScaleLocal(*object, scale * 1.4f, duration / 2).SetLoops(2, Engine::LoopType::Yoyo);
    }
    isTweening_ = true;
    // The tween works in local coordinates, so the world destination is converted to the parent's
    // space.
    moveTween_ = tweener_->MoveLocal(*object, Engine::LocalPositionFor(*object, end), duration)
                     .SetEase(Engine::Ease::InQuad)
                     .OnComplete([this] {
                         // Sorting and flags are settled before the signal is fired, so its
                         // listeners find the tile at rest and clickable.
                         RestoreSortingAfterTween();
                         isClickBlocked_ = false;
                         isTweening_ = false;
                         if (signals_)
                             signals_->Fire(TileArrivedSignal{.Parent = Owner(), .Type = type_, .Level = level_});
                     });
}

// The base tile plays no animation of its own and answers the largest float.
float BaseMergeTile::Animate() { return std::numeric_limits<float>::max(); }

void BaseMergeTile::BounceTile() {
    auto* sprite = TileSprite.Get();
    if (!sprite || !tweener_ || originalTileScale_ == Engine::Vec2{0, 0}) return;
    auto& object = *sprite->Owner();
    if (bounce_.IsActive()) bounce_.Kill();
    // The resting scale is worked out anew, as the present one may come from an interrupted
    // bounce. A bubble with original scale 1 goes from 0.8 to 0.68, 0.92 and back to 0.8 in 0.3
    // seconds.
    const Engine::Vec2 rest = IsBubbled() ? originalTileScale_ * kBubbleScale : originalTileScale_;
    auto sequence = tweener_->CreateSequence(object);
    sequence.Append(tweener_->ScaleLocal(object, rest * 0.85f, 0.1).SetEase(Engine::Ease::InOutCubic))
        .Append(tweener_->ScaleLocal(object, rest * 1.15f, 0.1).SetEase(Engine::Ease::InOutCubic))
        .Append(tweener_->ScaleLocal(object, rest, 0.1).SetEase(Engine::Ease::InOutCubic));
    bounce_ = sequence;
}

void BaseMergeTile::StartTileJump() {
    // Other types do not jump, and an unspawned tile waits until a later call finds it spawned.
    if (type_ != Data::TileType::SocialEnergy || !isSpawned_) return;
    JumpTile();
}

// Builds one hop: a wait, a squash downwards, a stretch upwards and a return to rest, 0.25 seconds
// each after the wait. The final callback calls this method again with a newly drawn delay of 10
// to 15 seconds, so the hops go on until jump_ is killed.
void BaseMergeTile::JumpTile() {
    auto* sprite = TileSprite.Get();
    if (!sprite || !tweener_ || originalTileScale_ == Engine::Vec2{0, 0}) return;
    auto& object = *sprite->Owner();
    // Keeps a single chain of hops when the jump is started twice.
    if (jump_.IsActive()) jump_.Kill();
    const double delay = std::uniform_real_distribution<double>(10.0, 15.0)(jumpDraws_);
    const Engine::Vec2 rest = originalTileScale_;
    const Engine::Vec2 at = object.GetTransform().localPosition;
    auto sequence = tweener_->CreateSequence(object);
    sequence.AppendInterval(delay)
        .Append(tweener_->MoveLocal(object, {at.x, at.y - 0.05f}, 0.25).SetEase(Engine::Ease::OutQuad))
        .Join(tweener_->ScaleLocal(object, {rest.x * 1.1f, rest.y * 0.9f}, 0.25).SetEase(Engine::Ease::InOutCubic))
        .Append(tweener_->MoveLocal(object, {at.x, at.y + 0.15f}, 0.25).SetEase(Engine::Ease::InQuad))
        .Join(tweener_->ScaleLocal(object, {rest.x * 0.9f, rest.y * 1.1f}, 0.25).SetEase(Engine::Ease::InOutCubic))
        .Append(tweener_->MoveLocal(object, at, 0.25).SetEase(Engine::Ease::OutQuad))
        .Join(tweener_->ScaleLocal(object, rest, 0.25).SetEase(Engine::Ease::InOutCubic))
        .AppendCallback([this] { JumpTile(); });
    jump_ = sequence;
}

void BaseMergeTile::StopTileJump() {
    if (jump_.IsActive()) jump_.Kill();
    // Only jumping tiles are reset. ShowOverlays calls this for the other types just after scaling
    // the sprite, and a reset here would put a bubble back to full size.
    if (type_ != Data::TileType::SocialEnergy) return;
    if (auto* sprite = TileSprite.Get(); sprite && originalTileScale_ != Engine::Vec2{0, 0}) {
        // A hop killed midway leaves the sprite squashed and off its place, so both are put back.
        sprite->Owner()->GetTransform().localScale = originalTileScale_;
        sprite->Owner()->GetTransform().localPosition = {};
    }
}

void BaseMergeTile::ShowPowerMergeBackground(bool show, Engine::Color color) {
    Show(PowerMergeBackground, show);
    if (auto* p = PowerMergeBackground.Get()) p->color = color;
}

// ---- Level changes and removal ---------------------------------------------------------------

void BaseMergeTile::MergeUp(bool clearSlime) {
    // Raised first, because the sprite, the signals and the board's maximum below all read the new
    // level: a merge of level 3 tiles reports 4.
    ++level_;
    UpdateTile();
    if (signals_) signals_->Fire(TileMergedUpSignal{.Type = type_, .Level = level_});
    PlayEffect(TileEffects::SmallSparkle);
    if (clearSlime) PlayEffect(TileEffects::SlimeClean);
    // Follows UpdateTile, which sets the sprite's scale directly.
    BounceTile();
    if (gridState_) ++gridState_->Data().MergeCount;
    Haptic(false);
    auto self = std::dynamic_pointer_cast<IMergeTile>(shared_from_this());
    if (signals_) signals_->Fire(TileUpdateSignal{.Tiles = nullptr, .Tile = self, .Type = type_, .Level = level_});
    if (board_) board_->UpdateTileMaxLevel(*this);
    // UpdateTile has checked already, but listeners of the signals fired since may have changed
    // the task cards.
    CheckTasks();
}

// Lowers the level and redraws, without the effects, haptics and merge count of MergeUp. There is
// no lower limit here, so the caller must make sure that a lower level exists.
void BaseMergeTile::LevelDown() {
    --level_;
    UpdateTile();
    auto self = std::dynamic_pointer_cast<IMergeTile>(shared_from_this());
    if (signals_) signals_->Fire(TileUpdateSignal{.Tiles = nullptr, .Tile = self, .Type = type_, .Level = level_});
}

void BaseMergeTile::Destroy(bool removeFromParent) {
    if (tweener_ && Owner()) {
        // The sprite sits on its own object with its own bounce and jump, so both targets are
        // cleared. Tweens left running could call back into a destroyed tile.
        tweener_->KillTarget(*Owner());
        if (auto* sprite = TileSprite.Get()) tweener_->KillTarget(*sprite->Owner());
    }
    isTweening_ = false;
    // The cell is found by its centre and not by the tile's position, which may differ while it is
    // dragged or flying. With removeFromParent false the board's cell is left alone.
    if (removeFromParent && board_) board_->RemoveTile(board_->CellCenter(gridPosition_), true);
    DestroyInternal();
}

}  // namespace Pebblefen::Board
