/*
 * Turns a press on its own object's button into one of two actions: pressing the Go button of an
 * enclosing task that is ready, or asking for the item's merge chain by signal. SetData supplies
 * the item and can be called again at will, since the press reads the current one.
 */
#include "producers/effects/InfoButton.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "producers/effects/ITaskGoButton.h"
#include "producers/effects/MergeChainView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Producers {

void InfoButton::Start() {
    if (auto* button = Owner()->GetComponent<Engine::Button>())
        button->onClick.AddListener([this] { MoreInfo(); }, Lifetime());
}

void InfoButton::SetData(Data::TileType type, int level) {
    type_ = type;
    level_ = level;
}

void InfoButton::MoreInfo() {
    // Without an item nothing happens at all, not even the press of Go.
    if (type_ == Data::TileType::None) return;
    // A ready task goes on: the button presses its Go rather than telling about the item.
    if (auto* task = Owner()->GetComponentInParent<ITaskGoButton>(); task && task->RequirementsMet()) {
        if (auto* go = task->GoButton(); go && go->IsActiveAndEnabled() && go->interactable) {
            go->Press();
            return;
        }
    }
    if (!signals_) return;
    MergeChainView::ShowForOrderItem(*signals_, type_, level_);
}

PF_INJECTABLE_COMPONENT(InfoButton, "InfoButton");

}  // namespace Pebblefen::Producers
