#pragma once
// The board-tile interface: everything outside a tile (the board, its counts, queries and
// commands) sees a tile only through these members, in this order.
#include <string>

#include "board/BoardCells.h"
#include "data/TileType.h"
#include "framework/data/ISaveData.h"
#include "platform/async/Task.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}
namespace Pebblefen::Data {
struct BuffData;
struct ProducerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class TileProducer;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Board {

// The anchor under which pooled effects are parented to a tile.
class IEffectsTile {
public:
    virtual ~IEffectsTile() = default;
    virtual Engine::GameObject* EffectsTransform() = 0;
};

class IMergeTile : public IEffectsTile {
public:
    using SaveTime = Framework::Data::SaveTime;

    // Out of its pool and live on the board.
    virtual bool IsSpawned() const = 0;
    // Starts a power merge of this tile with the given tiles.
    virtual void PowerMerge(const TileMap& inclusions) = 0;
    virtual int Level() const = 0;
    virtual Data::TileType Type() const = 0;
    virtual bool IsTrapped() const = 0;
    virtual void SetIsTrapped(bool trapped) = 0;
    virtual bool IsBoxed() const = 0;
    virtual void SetIsBoxed(bool boxed) = 0;
    // Never reacts to touch.
    virtual bool IsPermanent() const = 0;
    virtual bool IsTweening() const = 0;
    // Shows or hides the check mark and its backing.
    virtual void SetCheckmark(bool active) = 0;
    virtual int Hitpoints() const = 0;
    virtual void SetHitpoints(int hitpoints) = 0;
    // 0 for a plain trap.
    virtual int MaxHitpoints() const = 0;
    // The saved producer state; null for items.
    virtual Data::ProducerState* ProducerState() = 0;
    virtual const std::string& ActivatedBuffId() const = 0;
    // The minimum means the tile is no bubble.
    virtual SaveTime BubbleSpawnTime() const = 0;
    virtual void SetBubbleSpawnTime(SaveTime time) = 0;
    virtual bool IsBubbled() const = 0;
    // Runs just before a fly-off removal.
    virtual void PreDestroy() = 0;
    virtual void Destroy(bool removeFromParent) = 0;
    // The tile's scene object.
    virtual Engine::GameObject& Object() = 0;
    // Shows or hides the selection frame and makes the tile the board's selection.
    virtual void HighlightSelf(bool enabled) = 0;
    // A tweened move between two world positions.
    virtual void TweenPosition(Engine::Vec2 start, Engine::Vec2 end, float duration, bool doScale) = 0;
    // Plays the bounce; the time from now at which it settles.
    virtual float Animate() = 0;
    // Redraws sprite and overlays from the current state.
    virtual void UpdateTile() = 0;
    // Hands `targetTile` to this producer when it waits for that item; how many it took.
    virtual int TryRemoveProducerRequirement(IMergeTile& targetTile) = 0;
    // The run-time producer of a producer tile; null for items.
    virtual Producers::TileProducer* TileProducer() = 0;
    // Becomes the next level after a merge.
    virtual void MergeUp(bool clearSlime) = 0;
    // Flies to a position and disappears.
    virtual Async::Task<void> AnimateAndDestroy(Engine::Vec2 endPosition, float duration) = 0;
    virtual Cell GridPosition() const = 0;
    virtual void SetGridPosition(Cell cell) = 0;
    virtual void ActivateBuff(const Data::BuffData* buff) = 0;
    virtual void BounceTile() = 0;
    virtual void ShowHitpointsProgress() = 0;
    virtual int SocialAvatarId() const = 0;
    virtual int SocialAvatarBackgroundId() const = 0;
};

}  // namespace Pebblefen::Board
