/*
 * Backs the tile interface with plain public fields: getters read them, setters write them, and a
 * test can also set them directly between calls. Tiles come from Make or, through it, from a saved
 * record by Of, and are held by shared pointer. Calls about looks and motion do nothing or answer
 * at once with zero, null or a finished task, so no frames have to run. Apart from the setters,
 * MergeUp is the only call that changes the tile.
 */
#pragma once
// A board tile without a scene object, for the board model's tests: it holds the state the model
// reads and writes (kind, level, flags, hit points, producer state, its cell) and nothing else.
// Asking it for its scene object is a fault of the model under test and throws.
//
//   auto wood = FakeMergeTile::Make(TileType::Wood, 2);
//   wood->isBoxed = true;
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "board/IMergeTile.h"
#include "data/MergeGridData.h"
#include "data/records/ProducerState.h"

namespace BoardTest {

class FakeMergeTile final : public Pebblefen::Board::IMergeTile {
public:
    using TileType = Pebblefen::Data::TileType;
    using Cell = Pebblefen::Board::Cell;

    static std::shared_ptr<FakeMergeTile> Make(TileType type, int level) {
        auto tile = std::make_shared<FakeMergeTile>();
        tile->type = type;
        tile->level = level;
        return tile;
    }
    // A tile made from a saved record, as the board makes its tiles.
    static std::shared_ptr<FakeMergeTile> Of(const Pebblefen::Data::MergeTileData& record) {
        // Fields the record does not fill keep their defaults: the tile counts as spawned and
        // stands on the default cell until SetGridPosition is called. The producer state is
        // copied, so later changes to the tile do not reach the record.
        auto tile = Make(record.Type, record.Level);
        tile->isTrapped = record.IsTrapped;
        tile->isBoxed = record.IsBoxed;
        tile->isPermanent = record.IsPermanent;
        tile->hitpoints = record.Hitpoints;
        tile->maxHitpoints = record.MaxHitpoints;
        tile->producer = record.ProducerState;
        tile->buffId = record.ActivatedBuffId;
        tile->bubbleTime = record.BubbleSpawnTime;
        tile->avatarId = record.SocialAvatarId;
        tile->avatarBackgroundId = record.SocialAvatarBackgroundId;
        return tile;
    }

    bool IsSpawned() const override { return spawned; }
    void PowerMerge(const Pebblefen::Board::TileMap&) override {}
    int Level() const override { return level; }
    TileType Type() const override { return type; }
    bool IsTrapped() const override { return isTrapped; }
    void SetIsTrapped(bool trapped) override { isTrapped = trapped; }
    bool IsBoxed() const override { return isBoxed; }
    void SetIsBoxed(bool boxed) override { isBoxed = boxed; }
    bool IsPermanent() const override { return isPermanent; }
    bool IsTweening() const override { return false; }
    void SetCheckmark(bool) override {}
    int Hitpoints() const override { return hitpoints; }
    void SetHitpoints(int value) override { hitpoints = value; }
    int MaxHitpoints() const override { return maxHitpoints; }
    // Null for a tile without producer state. Otherwise it points into the tile's own optional, so
    // callers change the state in place, and the pointer must not be kept once the tile is gone or
    // the optional is reset.
    Pebblefen::Data::ProducerState* ProducerState() override { return producer ? &*producer : nullptr; }
    const std::string& ActivatedBuffId() const override { return buffId; }
    SaveTime BubbleSpawnTime() const override { return bubbleTime; }
    void SetBubbleSpawnTime(SaveTime time) override { bubbleTime = time; }
    // There is no separate flag: any spawn time later than SaveTime::min() means bubbled. Setting
    // the time back to min ends the bubble.
    bool IsBubbled() const override { return bubbleTime > SaveTime::min(); }
    void PreDestroy() override {}
    void Destroy(bool) override {}
    // Returns a reference, so there is no null to hand back as EffectsTransform and TileProducer
    // do.
    Engine::GameObject& Object() override { throw std::logic_error("the board model asked a tile for its object"); }
    Engine::GameObject* EffectsTransform() override { return nullptr; }
    void HighlightSelf(bool) override {}
    void TweenPosition(Engine::Vec2, Engine::Vec2, float, bool) override {}
    float Animate() override { return 0; }
    void UpdateTile() override {}
    // Takes nothing off the producer's needs, even when producer state is set, so feeding cannot
    // be tested with this tile.
    int TryRemoveProducerRequirement(IMergeTile&) override { return 0; }
    Pebblefen::Producers::TileProducer* TileProducer() override { return nullptr; }
    // Raises the level without an upper limit and ignores its argument; the end of a chain has to
    // be respected by the caller.
    void MergeUp(bool) override { ++level; }
    // Finishes without waiting for the duration, and leaves the tile's state untouched.
    Async::Task<void> AnimateAndDestroy(Engine::Vec2, float) override { co_return; }
    Cell GridPosition() const override { return cell; }
    void SetGridPosition(Cell value) override { cell = value; }
    void ActivateBuff(const Pebblefen::Data::BuffData*) override {}
    void BounceTile() override {}
    void ShowHitpointsProgress() override {}
    int SocialAvatarId() const override { return avatarId; }
    int SocialAvatarBackgroundId() const override { return avatarBackgroundId; }

    // The kind a tile has when it is constructed without Make.
    TileType type = TileType::Ore;
    int level = 0;
    bool spawned = true;
    bool isTrapped = false;
    bool isBoxed = false;
    bool isPermanent = false;
    int hitpoints = 0;
    int maxHitpoints = 0;
    std::optional<Pebblefen::Data::ProducerState> producer;
    std::string buffId;
    SaveTime bubbleTime = SaveTime::min();
    int avatarId = -1;
    int avatarBackgroundId = -1;
    Cell cell{};
};

}  // namespace BoardTest
