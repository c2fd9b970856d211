/*
 * Copies one list item into a tile's widgets and reports taps on it. Bind keeps the item, fills
 * whichever widgets the template supplies and rewires the button; a later tap hands the kept item
 * to OnSelected.
 */
#include "collections/CollectionIconView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Collections {

using Icon = CollectionIconView;

PF_COMPONENT(CollectionIconView, "CollectionIconView",
             .Field("SetButton", &Icon::SetButton)
                 .Field("IconImage", &Icon::IconImage)
                 .Field("TitleText", &Icon::TitleText)
                 .Field("ProgressSlider", &Icon::ProgressSlider)
                 .Field("ProgressText", &Icon::ProgressText)
                 .Field("Badge", &Icon::Badge)
                 .Field("BadgeText", &Icon::BadgeText)
                 .Field("CompleteMark", &Icon::CompleteMark)
                 .Field("BackgroundImage", &Icon::BackgroundImage));

void CollectionIconView::Bind(const CollectionsListItem& item) {
    item_ = item;
    if (auto* image = BackgroundImage.Get()) image->color = item.BgColor;
    if (auto* image = IconImage.Get()) image->sprite = item.Icon;
    if (auto* text = TitleText.Get()) text->text = item.Title;
    // The bar takes Progress as given while the label below is built from the two counts, so
    // whoever fills the item must keep them in agreement.
    if (auto* slider = ProgressSlider.Get()) slider->value = item.Progress;
    if (auto* text = ProgressText.Get())
        text->text = std::to_string(item.NumCollected) + "/" + std::to_string(item.CollectionSize);
    if (auto* badge = Badge.Get()) badge->SetActive(item.IsBadgeVisible);
    if (auto* text = BadgeText.Get()) text->text = std::to_string(item.BadgeValue);
    if (auto* mark = CompleteMark.Get()) mark->SetActive(item.IsCompleted);
    if (auto* object = SetButton.Get())
        if (auto* button = object->GetComponent<Engine::Button>()) {
            // Bind can run again on the same tile; without this, two binds would make one tap
            // select twice. Listeners added elsewhere go too.
            button->onClick.RemoveAllListeners();
            Engine::Ref<CollectionIconView> self = SelfRef<CollectionIconView>();
            // The item and OnSelected are read at tap time, so a handler set after Bind still
            // works.
            button->onClick.AddListener([self] {
                auto* view = self.Get();
                if (view && view->OnSelected) view->OnSelected(view->item_);
            });
        }
}

}  // namespace Pebblefen::Collections
