/*
 * Copies a toggle's state into an animator. Awake finds both components and starts listening,
 * Start passes on the state the toggle already has, which no change event would report, and
 * OnDestroy stops listening.
 */
#include "ui/ToggleAnimatorLink.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Toggle.h"
#include "ui/ToggleLinkSupport.h"

namespace Pebblefen::Ui {

using ToggleLink::StopListening;
using ToggleLink::TakeOwn;

void ToggleAnimatorLink::Awake() {
    ToggleLink::TakeOwn(*this, toggle);
    ToggleLink::TakeOwn(*this, animator);
    if (auto* t = toggle.Get())
        listener_ = t->onValueChanged.AddListener([this](bool on) { OnToggleValueChanged(on); }, Lifetime());
}

void ToggleAnimatorLink::Start() {
    if (auto* t = toggle.Get()) OnToggleValueChanged(t->isOn);
}

void ToggleAnimatorLink::OnToggleValueChanged(bool isOn) {
    if (auto* a = animator.Get()) a->SetBool(IsOnParam, isOn);
}

// Locking sets the animator's bool and makes the toggle non-interactable, but leaves its on/off
// state alone. Without an animator it returns before touching the toggle.
void ToggleAnimatorLink::SetLocked(bool isLocked) {
    auto* a = animator.Get();
    if (!a) return;
    a->SetBool(IsLockedParam, isLocked);
    if (auto* t = toggle.Get()) t->interactable = !isLocked;
}

void ToggleAnimatorLink::OnDestroy() { ToggleLink::StopListening(toggle, listener_); }

PF_COMPONENT(ToggleAnimatorLink, "ToggleAnimatorLink",
             .Field("toggle", &ToggleAnimatorLink::toggle).Field("animator", &ToggleAnimatorLink::animator));

}  // namespace Pebblefen::Ui
