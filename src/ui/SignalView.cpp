/*
 * Carries a view from a show signal to the screen: it checks that the signal is meant for this
 * class, prepares the canvases and the shared overlay, queues the view and then hands over the
 * data. The overlay's canvas group is shared between views, so both fades first kill the tween
 * running on it and reach it through references that can expire. Construct has to run before
 * Initialize and Show for the overlay, presenter and tweener to take part.
 */
#include "ui/SignalView.h"

#include <utility>

#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/TaggedObjects.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Ui {

void SignalView::Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                           std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                           std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<DynamicViewPresenter> viewPresenter,
                           Di::Optional<Engine::Tweener> tweener) {
    Framework::Ui::AbstractQueuedView::Construct(std::move(viewDisplayManager), std::move(signals));
    overlayView_ = std::move(overlayView);
    viewPresenter_ = std::move(viewPresenter);
    tweener_ = std::move(tweener);
}

void SignalView::Initialize() {
    // typeid(*this) yields the concrete class, so each derived view is registered under its own
    // name.
    if (viewPresenter_ && Owner()) viewPresenter_->AddPreloadedView(ViewType::ShortName(typeid(*this)), *Owner());
    Framework::Ui::AbstractQueuedView::Initialize();
}

void SignalView::Show() {
    Framework::Ui::AbstractQueuedView::Show();
    if (!overlayView_) return;
    if (DisableOverlay)
        overlayView_->SetActive(false);
    else if (auto* manager = Manager(); manager && !manager->IsBlocked(Self()))
        overlayView_->SetActive(true);
}

void SignalView::Show(const ShowViewSignal& signal) {
    // The match is exact: a signal naming a base class does not open a view derived from it.
    if (!signal.ViewToShow.IsExactly(typeid(*this))) return;
    if (!signal.RefreshDataOnly) {
        DrawCanvasesOnPopups();
        auto* group = OverlayGroup();
        auto* overlay = group ? group->GetComponent<Framework::Ui::SharedOverlayView>() : nullptr;
        // Fades in only from an inactive overlay; one already showing behind another view keeps
        // its alpha and does not flicker. This has to precede Show(), which may activate the
        // overlay and make the test fail.
        if (group && overlay && !overlay->IsActive()) {
            group->alpha = 0;
            if (tweener_) {
                Engine::Ref<Engine::CanvasGroup> fading = group->SelfRef<Engine::CanvasGroup>();
                tweener_->KillTarget(*group);
                tweener_->To([fading] { return fading ? fading->alpha : 1.0f; },
                             [fading](float a) {
                                 if (fading) fading->alpha = a;
                             },
                             1.0f, OverlayFadeSeconds, *group);
            } else {
                group->alpha = 1;
            }
        }
        // Both settings go in before Show() puts the view in the queue, where the priority counts.
        SetViewClosedOnOverlayClick(signal.OverlayClickClosesView);
        SetPriority(signal.Priority);
        Show();
        auto* manager = Manager();
        // Show() is virtual, so an override that skips the base version still gets its overlay
        // here.
        if (overlayView_ && !DisableOverlay && manager && !manager->IsBlocked(Self())) overlayView_->SetActive(true);
    }
    // Stored before SetData so that an implementation can ask RefreshOnly() while it reads the
    // data.
    refreshOnly_ = signal.RefreshDataOnly;
    SetData(signal.Data);
}

// Only canvases that are on now: a view that is still off keeps its template's sorting.
void SignalView::DrawCanvasesOnPopups() {
    auto* owner = Owner();
    if (!owner || !owner->ActiveInHierarchy()) return;
    for (auto* canvas : owner->GetComponentsInChildren<Engine::Canvas>(false)) {
        if (!canvas->Enabled()) continue;
        // Only the layer changes; sortingOrder stays, so the view's canvases keep their order
        // among themselves.
        canvas->overrideSorting = true;
        canvas->sortingLayerName = PopupsLayer;
    }
}

// The group of the overlay under the object tagged "Canvas", inactive objects included.
Engine::CanvasGroup* SignalView::OverlayGroup() const {
    if (!GetScene()) return nullptr;
    auto* canvas = Framework::Ui::FindTaggedObject(GetRuntime().Scenes(), "Canvas");
    auto* overlay = canvas ? canvas->GetComponentInChildren<Framework::Ui::SharedOverlayView>(true) : nullptr;
    return overlay ? overlay->GetComponent<Engine::CanvasGroup>() : nullptr;
}

void SignalView::FadeOverlayAndHide(std::function<void()> onComplete) {
    auto* group = OverlayGroup();
    // May run when the fade ends, by which time the view or the group can be gone, so each is
    // checked; onComplete runs either way. The alpha returns to 1 because the next view to use the
    // shared group would otherwise get a transparent overlay.
    auto finish = [self = SelfRef<SignalView>(),
                   fading = group ? group->SelfRef<Engine::CanvasGroup>() : Engine::Ref<Engine::CanvasGroup>(),
                   onComplete = std::move(onComplete)] {
        if (self) self->Hide();
        if (fading) fading->alpha = 1;
        if (onComplete) onComplete();
    };
    // With nothing to fade, the view hides at once and onComplete runs before this method returns.
    if (!group || !tweener_) {
        finish();
        return;
    }
    group->alpha = 1;
    Engine::Ref<Engine::CanvasGroup> fading = group->SelfRef<Engine::CanvasGroup>();
    tweener_->KillTarget(*group);
    tweener_
        ->To([fading] { return fading ? fading->alpha : 0.0f; },
             [fading](float a) {
                 if (fading) fading->alpha = a;
             },
             0.0f, OverlayFadeSeconds, *group)
        .OnComplete(std::move(finish));
}

void SignalView::OnBeginDrag(Engine::PointerEventData&) { isDragging_ = true; }
void SignalView::OnEndDrag(Engine::PointerEventData&) { isDragging_ = false; }

}  // namespace Pebblefen::Ui
