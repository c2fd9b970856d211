#include "ui/FeedImageItemView.h"

#include "core/Extensions.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(FeedImageItemView, "FeedImageItemView",
                        .Field("tapButton", FeedTappableItem::TapButtonOf<FeedImageItemView>())
                            .Field("feedImage", &FeedImageItemView::feedImage));

float FeedImageItemView::FitFactor(Engine::Vec2 size, Engine::Vec2 row) {
    // A picture or a row without size cannot be fitted; dividing by it would give no number.
    if (size.x <= 0 || size.y <= 0 || row.x <= 0 || row.y <= 0) return 1;
    return size.x > size.y ? row.x / size.x : row.y / size.y;
}

void FeedImageItemView::SetImage(const std::shared_ptr<Engine::Sprite>& sprite) {
    auto* image = feedImage.Get();
    if (!image) return;
    image->SetSprite(sprite);
    auto* imageObject = image->Owner();
    auto* row = Owner();
    if (!sprite || !imageObject || !row) return;
    const Engine::Vec2 size = sprite->Size();
    if (size.x <= 0 || size.y <= 0) return;
    auto& t = imageObject->GetTransform();
    t.sizeDelta = size;
    // The row's size in its own units: as laid out when it is on a canvas, else as its template sets it.
    Engine::Vec2 rowSize = row->GetTransform().sizeDelta;
    const Engine::Rect laidOut = Core::Extensions::TransformBoundsTo(row, *row);
    if (laidOut.w > 0 && laidOut.h > 0) rowSize = {laidOut.w, laidOut.h};
    const float factor = FitFactor(size, rowSize);
    t.localScale = {t.localScale.x * factor, t.localScale.y * factor};
}

}  // namespace Pebblefen::Ui
