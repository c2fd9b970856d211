/*
 * Fills one shard cell from an item and shows its part of the full picture by sizing and shifting
 * that picture under the mask. Bind copies the item, sets sprites, colours and visibility, and
 * calls LayOut if the picture shows. Update compares the mask's size with the one last laid out
 * and calls LayOut again when they differ. A layout piece of -1 switches both off while the
 * picture is hidden.
 */
#include "ui/widgets/CollectionFragmentView.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Ui {

using View = CollectionFragmentView;

PF_COMPONENT(CollectionFragmentView, "CollectionFragmentView",
             .Field("FrameImage", &View::FrameImage)
                 .Field("MaskImage", &View::MaskImage)
                 .Field("ShardImage", &View::ShardImage)
                 .Field("ShardFrameImage", &View::ShardFrameImage)
                 .Field("ShardFrameSprites", &View::ShardFrameSprites)
                 .Field("HighlightColor", &View::HighlightColor)
                 .Field("HighlightEffect", &View::HighlightEffect)
                 .Field("Badge", &View::Badge)
                 .Field("BadgeText", &View::BadgeText)
                 .Field("NewBadge", &View::NewBadge)
                 .Field("RarityStars", &View::RarityStars));

namespace {

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

Engine::GameObject* OwnerOf(Engine::Image* image) { return image ? image->Owner() : nullptr; }

// The size of a piece's mask: its own size plus its anchors' share of the piece's (the piece is
// sized by its grid or its template).
Engine::Vec2 SizeOf(const Engine::GameObject& mask, const Engine::GameObject& piece) {
    const auto& t = mask.GetTransform();
    // Without a separate mask the piece is its own mask, and its size is taken as it stands.
    if (&mask == &piece) return t.sizeDelta;
    const Engine::Vec2 outer = piece.GetTransform().sizeDelta;
    // A mask anchored from 0 to 1 in a piece 200 wide, with a sizeDelta of -20, is 200 × 1 - 20 =
    // 180 wide.
    return {outer.x * (t.anchorMax.x - t.anchorMin.x) + t.sizeDelta.x,
            outer.y * (t.anchorMax.y - t.anchorMin.y) + t.sizeDelta.y};
}

}  // namespace

// Piece 5 under a mask of 100 by 80 is in column 2, row 1, so the picture moves to {-200, 80}: two
// cells left and one up.
Engine::Vec2 CollectionFragmentView::PieceOffset(int p, Engine::Vec2 size) {
    return {-size.x * static_cast<float>(p % Columns), size.y * static_cast<float>(p / Columns)};
}

std::string CollectionFragmentView::FrameSpriteFor(const std::vector<std::string>& sprites, int p) {
    // Checked first because the clamp below needs an upper bound of at least 0. With nine sprites,
    // index 12 gives entry 8 and index -1 gives entry 0.
    if (sprites.empty()) return {};
    return sprites[static_cast<std::size_t>(std::clamp(p, 0, static_cast<int>(sprites.size()) - 1))];
}

void CollectionFragmentView::Bind(const CollectionsSetItem& item) {
    bound_ = item;
    if (auto* frame = FrameImage.Get()) frame->sprite = item.Background;
    if (auto* mask = MaskImage.Get()) {
        // The mask's own colour is taken once, before a highlight can overwrite it. Taken on a
        // later Bind, it could be the highlight colour, and the cell would never return to normal.
        if (!maskColorCaptured_) {
            maskColor_ = mask->color;
            maskColorCaptured_ = true;
        }
        mask->sprite = item.Icon;
        mask->color = item.IsHighlighted ? HighlightColor : maskColor_;
    }
    SetActive(HighlightEffect.Get(), item.IsHighlighted);
    if (auto* frame = ShardFrameImage.Get()) {
        frame->SetEnabled(item.ShowImage);
        if (auto sprite = FrameSpriteFor(ShardFrameSprites, item.PieceIndex); !sprite.empty()) frame->sprite = sprite;
        // A frame colour with zero alpha counts as not given, and the frame keeps the colour it
        // has.
        if (item.FrameColor.a > 0) frame->color = item.FrameColor;
    }
    auto* art = ShardImage.Get();
    SetActive(OwnerOf(art), item.ShowImage);
    if (item.ShowImage) {
        if (art) art->sprite = item.FullImage;
        layoutPiece_ = item.PieceIndex;
        // LayOut gives up while the mask has no size. This impossible size makes Update try again
        // once there is one, even if it equals the size of the previous layout.
        laidOutFor_ = {-1, -1};
        LayOut();
    } else {
        layoutPiece_ = -1;
    }
    SetActive(Badge.Get(), item.IsBadgeVisible);
    if (auto* text = BadgeText.Get()) text->text = "+" + std::to_string(item.BadgeValue);
    SetActive(NewBadge.Get(), item.IsNew);
    // A rarity of 2 lights stars 0 and 1 and turns the others off, so a reused cell shows no old
    // stars.
    for (std::size_t k = 0; k < RarityStars.size(); ++k)
        SetActive(RarityStars[k].Get(), static_cast<int>(k) < item.Rarity);
}

void CollectionFragmentView::Update() {
    if (layoutPiece_ < 0) return;
    const Engine::Vec2 size = MaskSize();
    if (size.x != laidOutFor_.x || size.y != laidOutFor_.y) LayOut();
}

void CollectionFragmentView::LayOut() {
    auto* art = OwnerOf(ShardImage.Get());
    if (!art || layoutPiece_ < 0) return;
    const Engine::Vec2 size = MaskSize();
    // Returns before the size is recorded, so Update keeps trying until the mask has a real size.
    if (size.x <= 0 || size.y <= 0) return;
    laidOutFor_ = size;
    auto& rect = art->GetTransform();
    // With both anchors on one point, sizeDelta is the picture's whole size: a mask of 100 by 80
    // gives a picture of 300 by 240.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.localScale = {1, 1};
    rect.sizeDelta = {size.x * Columns, size.y * Rows};
    rect.anchoredPosition = PieceOffset(layoutPiece_, size);
    // The picture has to fill its whole rectangle, or the cells would not line up with the mask.
    if (auto* image = ShardImage.Get()) image->preserveAspect = false;
}

Engine::GameObject* CollectionFragmentView::ShardRect() const {
    auto* mask = OwnerOf(MaskImage.Get());
    return mask ? mask : Owner();
}
Engine::Vec2 CollectionFragmentView::MaskSize() const { return SizeOf(*ShardRect(), *Owner()); }
Engine::GameObject* CollectionFragmentView::ShardFrame() const { return OwnerOf(ShardFrameImage.Get()); }
Engine::GameObject* CollectionFragmentView::ShardArt() const { return OwnerOf(ShardImage.Get()); }

}  // namespace Pebblefen::Ui
