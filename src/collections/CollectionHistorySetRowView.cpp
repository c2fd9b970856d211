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
    for (std::size_t i = 0; i < ShardImages.size(); ++i) {
        auto* dot = ShardImages[i].Get();
        if (!dot) continue;
        const bool shown = i < collected.size();
        if (auto* owner = dot->Owner()) owner->SetActive(shown);
        if (!shown) continue;
        if (i < shapes.size() && !shapes[i].empty()) dot->sprite = shapes[i];
        dot->color = collected[i] ? CollectedColor : MissingColor;
    }
}

void Row::OnPointerClick(Engine::PointerEventData& e) {
    if (e.dragging || !OnClick) return;
    auto click = OnClick;
    click();
}

void Row::ApplyArt(std::shared_ptr<Engine::Sprite> sprite) {
    CollectionHistoryArt::Apply(IconImage.Get(), std::move(sprite));
}

void Row::BindArt(const std::optional<std::string>& url, const std::string& placeholder) {
    art_.Bind(IconImage.Get(), url, placeholder);
}

void Row::ForgetArt(const std::string& placeholder) { art_.Bind(IconImage.Get(), art_.url, placeholder, true); }

}  // namespace Pebblefen::Collections
