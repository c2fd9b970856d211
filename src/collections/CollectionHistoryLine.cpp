/*
 * Implements what header and set lines share: it forwards a tap to OnClick and routes picture
 * changes to the image that the subclass names through ArtImage.
 */
#include "collections/CollectionHistoryLine.h"

#include "platform/ui/Image.h"

namespace Pebblefen::Collections {

void CollectionHistoryLine::OnPointerClick(Engine::PointerEventData& e) {
    if (e.dragging || !OnClick) return;
    auto click = OnClick;  // the click rebuilds the lines, which may rebind this one
    click();
}

void CollectionHistoryLine::ApplyArt(std::shared_ptr<Engine::Sprite> sprite) {
    CollectionHistoryArt::Apply(ArtImage(), std::move(sprite));
}

void CollectionHistoryLine::BindArt(const std::optional<std::string>& url, const std::string& placeholder) {
    art_.Bind(ArtImage(), url, placeholder);
}

void CollectionHistoryLine::ForgetArt(const std::string& placeholder) {
    // The last argument forces the rebind; without it Bind would keep a picture whose address has
    // not changed.
    art_.Bind(ArtImage(), art_.url, placeholder, true);
}

}  // namespace Pebblefen::Collections
