/*
 * Swaps two panels by a toggle's state and passes that state on as an event. Start finds the
 * toggle, listens to it and applies its present state at once, so the panels are right before the
 * first change.
 */
#include "ui/TogglePanels.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Toggle.h"
#include "ui/ToggleLinkSupport.h"

namespace Pebblefen::Ui {

using ToggleLink::StopListening;
using ToggleLink::TakeOwn;

void TogglePanels::Start() {
    ToggleLink::TakeOwn(*this, toggle);
    auto* t = toggle.Get();
    if (!t) return;
    listener_ = t->onValueChanged.AddListener([this](bool on) { OnToggle(on); }, Lifetime());
    OnToggle(t->isOn);
}

// The panels switch first, so listeners find them already in the new state.
void TogglePanels::OnToggle(bool isOn) {
    if (auto* a = panelA.Get()) a->SetActive(isOn);
    if (auto* b = panelB.Get()) b->SetActive(!isOn);
    OnTogglePanel.Invoke(isOn);
}

void TogglePanels::OnDestroy() { ToggleLink::StopListening(toggle, listener_); }

PF_COMPONENT(TogglePanels, "TogglePanels",
             .Field("toggle", &TogglePanels::toggle)
                 .Field("panelA", &TogglePanels::panelA)
                 .Field("panelB", &TogglePanels::panelB));

}  // namespace Pebblefen::Ui
