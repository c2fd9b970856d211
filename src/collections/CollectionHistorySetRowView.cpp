/*
 * Registers the set row with its template fields, draws the shard dots and names the icon as the
 * line's downloadable picture. The history window works out the flags and shapes for the dots and
 * fills the texts, badge and tap action itself.
 */
#include "collections/CollectionHistorySetRowView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Collections {

using Row = CollectionHistorySetRowView;

PF_COMPONENT(CollectionHistorySetRowView, "CollectionHistorySetRowView",
             .Field("IconImage", &Row::IconImage)
                 .Field("TitleText", &Row::TitleText)
                 .Field("ArtistText", &Row::ArtistText)
                 .Field("ProgressText", &Row::ProgressText)
                 .Field("CompleteBadge", &Row::CompleteBadge)
                 .Field("ShardImages", &Row::ShardImages)
                 .Field("CollectedColor", &Row::CollectedColor)
                 .Field("MissingColor", &Row::MissingColor));

void Row::ShowDots(const std::vector<bool>& collected, const std::vector<std::string>& shapes) {
    // The template fixes the number of dots: with 9 dots and 6 flags, dots 6 to 8 are hidden, and
    // flags beyond the last dot are not drawn.
    for (std::size_t i = 0; i < ShardImages.size(); ++i) {
        auto* dot = ShardImages[i].Get();
        if (!dot) continue;
        const bool shown = i < collected.size();
        if (auto* owner = dot->Owner()) owner->SetActive(shown);
        if (!shown) continue;
        // An empty or absent shape leaves the dot with the sprite it already has.
        if (i < shapes.size() && !shapes[i].empty()) dot->sprite = shapes[i];
        dot->color = collected[i] ? CollectedColor : MissingColor;
    }
}

Engine::Image* CollectionHistorySetRowView::ArtImage() const { return IconImage.Get(); }

}  // namespace Pebblefen::Collections
