/*
 * Pushes one item's sprites, sizes, colour and active flags into whichever template references are
 * set and skips the rest, keeping a copy for later reading.
 */
#include "rewards/CollectionFragmentView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "rewards/CollectionRewardItemView.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(CollectionFragmentView, "CollectionFragmentView",
             .Field("MaskImage", &CollectionFragmentView::MaskImage)
                 .Field("ShardImage", &CollectionFragmentView::ShardImage)
                 .Field("ShardFrameImage", &CollectionFragmentView::ShardFrameImage)
                 .Field("NewBadge", &CollectionFragmentView::NewBadge)
                 .Field("Stars", &CollectionFragmentView::Stars));

void CollectionFragmentView::Bind(const CollectionsSetItem& item) {
    bound_ = item;
    auto* mask = MaskImage.Get();
    if (mask) mask->sprite = item.Icon;
    if (auto* image = ShardImage.Get(); image && image->Owner()) {
        image->Owner()->SetActive(item.ShowImage && !item.FullImage.empty());
        image->sprite = item.FullImage;
        auto& rect = image->Owner()->GetTransform();
        const Engine::Vec2 piece = mask && mask->Owner() ? mask->Owner()->GetTransform().sizeDelta : rect.sizeDelta;
        // With anchors and pivot at the top left and the picture three pieces wide and high, the
        // offset below slides the wanted piece under the mask: piece 5 at 100 units moves it to
        // (-200, 100). A negative index is placed as piece 0.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.sizeDelta = piece * 3.0f;
        rect.anchoredPosition =
            CollectionRewardItemView::GetPieceOffset(item.PieceIndex < 0 ? 0 : item.PieceIndex, piece);
    }
    // Zero alpha means no colour was given, so the frame keeps its current one.
    if (auto* frame = ShardFrameImage.Get(); frame && item.FrameColor.a > 0) frame->color = item.FrameColor;
    if (auto* badge = NewBadge.Get()) badge->SetActive(item.IsNew);
    // Rarity 2 lights stars 0 and 1.
    for (std::size_t k = 0; k < Stars.size(); ++k)
        if (auto* star = Stars[k].Get()) star->SetActive(static_cast<int>(k) < item.Rarity);
}

}  // namespace Pebblefen::Rewards
