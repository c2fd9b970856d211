/*
 * Switches a scroll bar's handle on at pointer down and off at pointer up, starting hidden; each
 * step checks the handle first, so a template without one is accepted.
 */
#include "ui/FeedScrollBarView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Ui {

PF_COMPONENT(FeedScrollBarView, "FeedScrollBarView", .Field("handle", &FeedScrollBarView::handle));

void FeedScrollBarView::Start() {
    if (auto* h = handle.Get()) h->SetActive(false);
}

void FeedScrollBarView::OnPointerDown(Engine::PointerEventData& /*e*/) {
    if (auto* h = handle.Get()) h->SetActive(true);
}

void FeedScrollBarView::OnPointerUp(Engine::PointerEventData& /*e*/) {
    if (auto* h = handle.Get()) h->SetActive(false);
}

}  // namespace Pebblefen::Ui
