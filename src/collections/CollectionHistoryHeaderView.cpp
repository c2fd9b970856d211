#include "collections/CollectionHistoryHeaderView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Collections {

using Header = CollectionHistoryHeaderView;

PF_COMPONENT(CollectionHistoryHeaderView, "CollectionHistoryHeaderView",
             .Field("CrystalBallImage", &Header::CrystalBallImage)
                 .Field("ProgressFill", &Header::ProgressFill)
                 .Field("SeasonText", &Header::SeasonText)
                 .Field("TitleText", &Header::TitleText)
                 .Field("DetailText", &Header::DetailText)
                 .Field("ExpandArrow", &Header::ExpandArrow));

void Header::OnPointerClick(Engine::PointerEventData& e) {
    if (e.dragging || !OnClick) return;
    auto click = OnClick;  // the click rebuilds the lines, which may rebind this one
    click();
}

void Header::ApplyArt(std::shared_ptr<Engine::Sprite> sprite) {
    CollectionHistoryArt::Apply(CrystalBallImage.Get(), std::move(sprite));
}

void Header::BindArt(const std::optional<std::string>& url, const std::string& placeholder) {
    art_.Bind(CrystalBallImage.Get(), url, placeholder);
}

void Header::ForgetArt(const std::string& placeholder) {
    art_.Bind(CrystalBallImage.Get(), art_.url, placeholder, true);
}

}  // namespace Pebblefen::Collections
