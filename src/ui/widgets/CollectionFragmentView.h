#pragma once
// One shard piece of a collection set: a cell of the set's picture cut three by three, seen
// through the piece-shaped mask, with the frame of its place, a highlight, the duplicates badge
// ("+2"), the new-card badge and its rarity stars. The set views, the collection history and the
// card-pack popups all show shards through it.
//
//   view.Bind({.Icon = "Atlas/Collections/Piece_4", .FullImage = "Atlas/Collections/Harbour",
//              .ShowImage = true, .PieceIndex = 4, .Rarity = 2});
//
// Laying out piece p: the picture, anchored at its top-left corner, is three masks wide and three
// high and moves to (-w × (p mod 3), h × (p div 3)), so cell p lies under the mask. The layout is
// done again whenever the mask's size changes, as long as the picture shows.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/binding/IBindable.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {

// What one piece shows.
struct CollectionsSetItem {
    std::string Icon;        // the piece's mask shape
    std::string Background;  // the cell behind it
    std::string FullImage;   // the set's full picture
    bool ShowImage = false;  // the shard is collected: its part of the picture shows
    bool IsHighlighted = false;
    int Rarity = 0;  // stars
    Engine::Color FrameColor = Engine::Color::Clear();
    bool IsBadgeVisible = false;
    int BadgeValue = 0;  // duplicates of the shard
    bool IsNew = false;
    int PieceIndex = 0;  // its place in the picture

    bool operator==(const CollectionsSetItem&) const = default;
};

class CollectionFragmentView final : public Engine::Component, public IBindable<CollectionsSetItem> {
public:
    static constexpr int Columns = 3, Rows = 3;

    // Template values; each is optional.
    Engine::Ref<Engine::Image> FrameImage, MaskImage, ShardImage, ShardFrameImage;
    std::vector<std::string> ShardFrameSprites;  // one frame per piece position
    Engine::Color HighlightColor{1, 0.61f, 0, 1};
    Engine::Ref<Engine::GameObject> HighlightEffect, Badge, NewBadge;
    Engine::Ref<Engine::Text> BadgeText;
    std::vector<Engine::Ref<Engine::GameObject>> RarityStars;

    void Bind(const CollectionsSetItem& item) override;
    void Update() override;

    const CollectionsSetItem& Bound() const { return bound_; }
    // The piece the picture is laid out for; -1 while it is hidden.
    int LayoutPieceIndex() const { return layoutPiece_; }
    // For the pack-opening animations: the mask's object (else the piece's own), the frame, the
    // picture and the new badge; null where the template has none.
    Engine::GameObject* ShardRect() const;
    Engine::GameObject* ShardFrame() const;
    Engine::GameObject* ShardArt() const;
    Engine::GameObject* NewBadgeRect() const { return NewBadge.Get(); }
    // The mask's size as laid out in the piece.
    Engine::Vec2 MaskSize() const;

    // Where the picture goes for piece `p` under a mask of `size`.
    static Engine::Vec2 PieceOffset(int p, Engine::Vec2 size);
    // The frame sprite of piece `p`: the list's entry, the index clamped to it; empty for none.
    static std::string FrameSpriteFor(const std::vector<std::string>& sprites, int p);

private:
    void LayOut();

    CollectionsSetItem bound_;
    bool maskColorCaptured_ = false;
    Engine::Color maskColor_ = Engine::Color::White();
    int layoutPiece_ = -1;
    Engine::Vec2 laidOutFor_{-1, -1};
};

}  // namespace Pebblefen::Ui
