/*
 * Fills a one-button popup from the data handed to it and runs the caller's callbacks when it is
 * shown and when it closes. SetData copies the data into plain members and Refresh pushes those
 * into the widgets. Start calls Refresh too, so the default texts appear if no data has come yet,
 * and data that came earlier is simply written again.
 */
#include "collections/CollectionsPopupView.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = CollectionsPopupView;

PF_SIGNAL_VIEW(CollectionsPopupView, "CollectionsPopupView",
               .Field("Title", &View::Title)
                   .Field("Caption1", &View::Caption1)
                   .Field("Caption2", &View::Caption2)
                   .Field("ButtonText", &View::ButtonText)
                   .Field("ShowBurst", &View::ShowBurst)
                   .Field("TitleLabel", &View::TitleLabel)
                   .Field("Caption1Label", &View::Caption1Label)
                   .Field("Caption2Label", &View::Caption2Label)
                   .Field("ButtonLabel", &View::ButtonLabel)
                   .Field("BackgroundImage", &View::BackgroundImage)
                   .Field("IconImage", &View::IconImage)
                   .Field("Button", &View::Button)
                   .Field("Burst", &View::Burst));

// The click handler holds a Ref and looks the view up at click time, so a click that outlives the
// view does nothing.
void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    Rewards::ContentEndView::AddClickHandler(Button.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->ButtonClick();
    });
    Refresh();
    Ui::SignalView::Start();
}

void View::SetData(const std::any& data) {
    const auto* d = std::any_cast<CollectionsPopupViewData>(&data);
    // Data of another type leaves the current texts and the close action as they were.
    if (!d) return;
    Title = d->Title;
    BackgroundSprite = d->Bg;
    Icon = d->Icon;
    Caption1 = d->Caption1;
    Caption2 = d->Caption2;
    ButtonText = d->ButtonText;
    onClose_ = d->OnClose;
    Refresh();
    // Runs last, once the widgets show the new content and the close action is stored, so a
    // callback that closes the popup at once still triggers onClose_.
    if (d->OnShow) d->OnShow();
}

void View::Refresh() {
    if (auto* t = TitleLabel.Get()) t->text = Title;
    if (auto* t = Caption1Label.Get()) t->text = Caption1;
    if (auto* t = Caption2Label.Get()) t->text = Caption2;
    if (auto* t = ButtonLabel.Get()) t->text = ButtonText;
    // An empty sprite name keeps the picture already on the template, while the texts above are
    // written even when empty.
    if (auto* i = BackgroundImage.Get(); i && !BackgroundSprite.empty()) i->sprite = BackgroundSprite;
    if (auto* i = IconImage.Get(); i && !Icon.empty()) i->sprite = Icon;
    if (auto* burst = Burst.Get()) burst->SetActive(ShowBurst);
}

void View::ButtonClick() { Close(); }

void View::Close() {
    // Runs before the base close, so the action still finds the popup open. The button comes
    // through here as well.
    if (onClose_) onClose_();
    Ui::SignalView::Close();
}

}  // namespace Pebblefen::Collections
