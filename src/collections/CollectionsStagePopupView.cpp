/*
 * Runs the season's start and end popups, which share one base class and differ only in their
 * registration. The data brings an optional title and two actions: one runs as soon as the data is
 * set, the other is kept until the popup's button closes it.
 */
#include "collections/CollectionsStagePopupView.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

PF_SIGNAL_VIEW(CollectionsStartPopupView, "CollectionsStartPopupView",
               .Field("TitleText", static_cast<Engine::Ref<Engine::Text> CollectionsStartPopupView::*>(
                                       &CollectionsStartPopupView::TitleText))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> CollectionsStartPopupView::*>(
                                             &CollectionsStartPopupView::CloseButton)));
PF_SIGNAL_VIEW(CollectionsEndPopupView, "CollectionsEndPopupView",
               .Field("TitleText", static_cast<Engine::Ref<Engine::Text> CollectionsEndPopupView::*>(
                                       &CollectionsEndPopupView::TitleText))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> CollectionsEndPopupView::*>(
                                             &CollectionsEndPopupView::CloseButton)));

void CollectionsStagePopupView::Start() {
    Engine::Ref<CollectionsStagePopupView> self = SelfRef<CollectionsStagePopupView>();
    // The handler holds a reference to the view and checks it at each click, so a click that comes
    // after the view is gone does nothing.
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->ClosePopup();
    });
    Ui::BindableSignalView::Start();
}

void CollectionsStagePopupView::SetupBindings() {
    auto* text = TitleText.Get();
    // The template's own text seeds the property unless the data has already brought a title,
    // which it would otherwise overwrite.
    if (!titleSet_ && text) Title.SetValue(text->text);
    BindText(Title, text);
}

void CollectionsStagePopupView::SetData(const std::any& data) {
    // Given a pointer, any_cast returns null for another type instead of throwing, so foreign data
    // leaves the popup as it was.
    const auto* d = std::any_cast<CollectionsPopupViewData>(&data);
    if (!d) return;
    if (!d->Title.empty()) {
        titleSet_ = true;
        Title.SetValue(d->Title);
    }
    onClose_ = d->OnClose;
    // Comes last, so that an OnShow that closes the popup at once already finds its close action
    // stored.
    if (d->OnShow) d->OnShow();
}

void CollectionsStagePopupView::ClosePopup() {
    // The action is taken out of the member before it runs, so a second ClosePopup from inside it
    // cannot run it again. A moved-from function has an unspecified value, hence the explicit
    // null.
    auto action = std::move(onClose_);
    onClose_ = nullptr;
    if (action) action();
    Close();
}

}  // namespace Pebblefen::Collections
