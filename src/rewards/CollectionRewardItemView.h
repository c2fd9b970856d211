#pragma once
// The item widget of a collection shard in the reward popups: the shard's puzzle piece, seen
// through a piece-shaped mask over the set's whole picture, in a frame chosen by the piece's
// index. Pooled ("CollectionRewardItem" template, under "MultiRewardPool"); a widget whose
// layout a popup changed (the card-pack popup matches it to a fragment) comes back from the pool
// in the layout it was authored with.
//
// The picture of a set is a grid of pieces three columns wide: piece p lies in column p mod 3
// and row p div 3; GetPieceOffset moves the picture so that piece p lies under the mask.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "rewards/MultiRewardItemView.h"

namespace Pebblefen::Rewards {

class CollectionRewardItemView final : public MultiRewardItemView {
public:
    using Pool = Di::MemoryPool<CollectionRewardItemView>;

    // One layout rectangle as authored.
    struct AuthoredRect {
        Engine::Vec2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
        Engine::Vec2 LocalScale{1, 1};

        static AuthoredRect Capture(const Engine::Transform& rect);
        // Minimum anchor, maximum anchor, pivot, size, anchored position, local scale.
        void Restore(Engine::Transform& rect) const;
    };

    // Template values.
    int PuzzlePieceIndex = 0;
    Engine::Ref<Engine::Image> MaskImage;
    Engine::Ref<Engine::Image> ShardFrameImage;
    std::vector<std::string> ShardFrameSprites;

    void Awake() override;
    // The frame of piece `pieceIndex` (clamped to the frames there are; an empty entry keeps the
    // frame), tinted with `frameColor` when it is not fully transparent.
    void ApplyShardFrame(int pieceIndex, Engine::Color frameColor);
    // Moves the picture so that piece PuzzlePieceIndex lies under the mask.
    void UpdateMaskedPosition();
    Engine::Vec2 GetPieceOffset(int pieceIndex) const;
    static Engine::Vec2 GetPieceOffset(int pieceIndex, Engine::Vec2 maskSize);
    void ResetLayout();

    // The pool's hooks: badges and the widget put away, then the authored layout back.
    void OnSpawned();
    void OnDespawned();

private:
    AuthoredRect newTagAuthored_, imageAuthored_;
    bool imagePreserveAspectAuthored_ = false;
    bool layoutCaptured_ = false;
};

}  // namespace Pebblefen::Rewards
