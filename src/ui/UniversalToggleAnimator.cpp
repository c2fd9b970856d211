/*
 * Turns a toggle's value changes into animator triggers. Awake settles both references and then
 * subscribes, each change sets one trigger, and OnDestroy ends the subscription through the kept
 * listener_ id. The toggle's state at Awake sets no trigger; only later changes do.
 */
#include "ui/UniversalToggleAnimator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Toggle.h"
#include "ui/ToggleLinkSupport.h"

namespace Pebblefen::Ui {

using ToggleLink::StopListening;
using ToggleLink::TakeOwn;

void UniversalToggleAnimator::Awake() {
    ToggleLink::TakeOwn(*this, toggle);
    ToggleLink::TakeOwn(*this, animator);
    // Needs the toggle reference settled above; with no toggle, nothing is subscribed and
    // listener_ stays 0.
    if (auto* t = toggle.Get()) listener_ = t->onValueChanged.AddListener([this](bool on) { Changed(on); }, Lifetime());
}

void UniversalToggleAnimator::Changed(bool isOn) {
    if (auto* a = animator.Get()) a->SetTrigger(isOn ? onTriggerName : offTriggerName);
}

void UniversalToggleAnimator::OnDestroy() { ToggleLink::StopListening(toggle, listener_); }

PF_COMPONENT(UniversalToggleAnimator, "UniversalToggleAnimator",
             .Field("onTriggerName", &UniversalToggleAnimator::onTriggerName)
                 .Field("offTriggerName", &UniversalToggleAnimator::offTriggerName)
                 .Field("animator", &UniversalToggleAnimator::animator)
                 .Field("toggle", &UniversalToggleAnimator::toggle));

}  // namespace Pebblefen::Ui
