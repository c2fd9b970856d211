/*
 * Adds to the pooled reward item what a shard needs: a frame chosen by piece, the offset that
 * shows one piece of a three-column picture through a mask, and a layout that can be undone. Awake
 * saves the authored rectangles of the badge and image, other code may then change them while the
 * item is in use, and OnDespawned restores them so the next user of the pooled item starts clean.
 */
#include "rewards/CollectionRewardItemView.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Rewards {

using Item = CollectionRewardItemView;
// The base's fields too (registration order across files is not fixed, so no Base<>).
PF_COMPONENT(CollectionRewardItemView, "CollectionRewardItemView",
             .Field("Image", static_cast<Engine::Ref<Engine::Image> Item::*>(&Item::Image))
                 .Field("Text", static_cast<Engine::Ref<Engine::Text> Item::*>(&Item::Text))
                 .Field("Trail", static_cast<Engine::Ref<Engine::GameObject> Item::*>(&Item::Trail))
                 .Field("CanvasGroup", static_cast<Engine::Ref<Engine::CanvasGroup> Item::*>(&Item::CanvasGroup))
                 .Field("New", static_cast<Engine::Ref<Engine::GameObject> Item::*>(&Item::New))
                 .Field("CardPack", static_cast<Engine::Ref<Engine::GameObject> Item::*>(&Item::CardPack))
                 .Field("PuzzlePieceIndex", &CollectionRewardItemView::PuzzlePieceIndex)
                 .Field("MaskImage", &CollectionRewardItemView::MaskImage)
                 .Field("ShardFrameImage", &CollectionRewardItemView::ShardFrameImage)
                 .Field("ShardFrameSprites", &CollectionRewardItemView::ShardFrameSprites));

// Saves just the six rectangle values that Restore writes back, so other parts of the transform
// are not touched by a reset.
CollectionRewardItemView::AuthoredRect CollectionRewardItemView::AuthoredRect::Capture(const Engine::Transform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta, rect.localScale};
}

void CollectionRewardItemView::AuthoredRect::Restore(Engine::Transform& rect) const {
    rect.anchorMin = AnchorMin;
    rect.anchorMax = AnchorMax;
    rect.pivot = Pivot;
    rect.sizeDelta = SizeDelta;
    rect.anchoredPosition = AnchoredPosition;
    rect.localScale = LocalScale;
}

// Saves both rectangles or neither; layoutCaptured_ tells ResetLayout whether there is anything to
// restore.
void CollectionRewardItemView::Awake() {
    auto* badge = New.Get();
    auto* image = Image.Get();
    if (!badge || !image || !image->Owner()) return;
    newTagAuthored_ = AuthoredRect::Capture(badge->GetTransform());
    imageAuthored_ = AuthoredRect::Capture(image->Owner()->GetTransform());
    imagePreserveAspectAuthored_ = image->preserveAspect;
    layoutCaptured_ = true;
}

// Clamps the index into the sprite list: with 9 sprites, -1 uses sprite 0 and 12 uses sprite 8. An
// empty sprite name or a zero alpha leaves the current sprite or colour in place.
void CollectionRewardItemView::ApplyShardFrame(int pieceIndex, Engine::Color frameColor) {
    auto* frame = ShardFrameImage.Get();
    if (!frame) return;
    if (!ShardFrameSprites.empty()) {
        const int last = static_cast<int>(ShardFrameSprites.size()) - 1;
        const auto& sprite = ShardFrameSprites[static_cast<std::size_t>(std::clamp(pieceIndex, 0, last))];
        if (!sprite.empty()) frame->sprite = sprite;
    }
    if (frameColor.a > 0) frame->color = frameColor;
}

// Pieces count row by row, three to a row. Moving the picture left and up brings later columns and
// rows under the mask: piece 7 at 100 units gives (-100, 200).
Engine::Vec2 CollectionRewardItemView::GetPieceOffset(int pieceIndex, Engine::Vec2 maskSize) {
    return {-static_cast<float>(pieceIndex % 3) * maskSize.x, static_cast<float>(pieceIndex / 3) * maskSize.y};
}

Engine::Vec2 CollectionRewardItemView::GetPieceOffset(int pieceIndex) const {
    auto* mask = MaskImage.Get();
    if (!mask || !mask->Owner()) return {};
    return GetPieceOffset(pieceIndex, mask->Owner()->GetTransform().sizeDelta);
}

// Applies only the position; the offset fits an image anchored and pivoted at the mask's top left.
void CollectionRewardItemView::UpdateMaskedPosition() {
    auto* image = Image.Get();
    if (!image || !image->Owner()) return;
    image->Owner()->GetTransform().anchoredPosition = GetPieceOffset(PuzzlePieceIndex);
}

void CollectionRewardItemView::ResetLayout() {
    // Without a capture the saved rectangles hold no authored values, and restoring them would
    // spoil the layout.
    if (!layoutCaptured_) return;
    if (auto* badge = New.Get()) newTagAuthored_.Restore(badge->GetTransform());
    if (auto* image = Image.Get(); image && image->Owner()) {
        imageAuthored_.Restore(image->Owner()->GetTransform());
        image->preserveAspect = imagePreserveAspectAuthored_;
    }
}

void CollectionRewardItemView::OnSpawned() { MultiRewardItemView::OnSpawned(); }

// Hides the item and its badges and restores the layout before the base class finishes the
// despawn.
void CollectionRewardItemView::OnDespawned() {
    if (auto* badge = CardPack.Get()) badge->SetActive(false);
    if (auto* object = Owner()) object->SetActive(false);
    if (auto* badge = New.Get()) badge->SetActive(false);
    ResetLayout();
    MultiRewardItemView::OnDespawned();
}

}  // namespace Pebblefen::Rewards
