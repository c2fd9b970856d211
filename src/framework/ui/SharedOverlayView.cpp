/*
 * Drives an overlay object from outside calls and turns pointer clicks on it into a signal. Both
 * promo calls look up the panel's component afresh and do nothing when the panel or component is
 * absent. A click goes through CurrentView, then the view's own closing rule, and only then to the
 * signal bus, which Construct must have supplied.
 */
#include "framework/ui/SharedOverlayView.h"

#include <utility>

#include "framework/ui/IPromoPanel.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Ui {

void SharedOverlayView::Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }

bool SharedOverlayView::IsActive() const {
    auto* owner = Owner();
    return owner && owner->ActiveInHierarchy();
}

void SharedOverlayView::SetActive(bool isActive) {
    // The spinner goes off on showing as well as hiding, so a caller that wants it must call
    // ShowSpinner after SetActive.
    SetSpinner(false);
    // Hiding also stamps the time; without a scene the earlier value stays.
    if (GetScene()) lastShowTime_ = static_cast<float>(GetRuntime().GetTime().fixedTime);
    if (auto* owner = Owner()) owner->SetActive(isActive);
}

void SharedOverlayView::SetSpinner(bool on) {
    if (auto* spinner = Spinner.Get()) spinner->SetActive(on);
}

void SharedOverlayView::ShowSpinner() { SetSpinner(true); }
void SharedOverlayView::HideSpinner() { SetSpinner(false); }

void SharedOverlayView::ShowPromo() {
    if (auto* panel = PromoPanel.Get())
        if (auto* promo = panel->GetComponent<IPromoPanel>()) promo->Show();
}

void SharedOverlayView::HidePromo() {
    if (auto* panel = PromoPanel.Get())
        if (auto* promo = panel->GetComponent<IPromoPanel>()) promo->Hide();
}

std::shared_ptr<Framework::Ui::IAbstractView> SharedOverlayView::CurrentView() const {
    auto view = currentView_.lock();
    // The weak pointer can still lock while some holder keeps a destroyed view's memory alive, so
    // destruction is tested separately.
    if (auto* object = dynamic_cast<const Engine::Object*>(view.get()); object && object->IsDestroyed()) return nullptr;
    return view;
}

void SharedOverlayView::Click() {
    auto view = CurrentView();
    if (!view || !view->IsViewClosedOnOverlayClick()) return;
    if (!signals_) {
        Engine::Log::Error("SharedOverlayView was never injected; the tap closes nothing");
        return;
    }
    signals_->Fire(ClickOverlaySignal{});
}

void SharedOverlayView::OnPointerClick(Engine::PointerEventData&) { Click(); }

PF_INJECTABLE_COMPONENT(
    SharedOverlayView, "SharedOverlayView",
    .Field("PromoPanel", &SharedOverlayView::PromoPanel).Field("Spinner", &SharedOverlayView::Spinner));

}  // namespace Pebblefen::Framework::Ui
