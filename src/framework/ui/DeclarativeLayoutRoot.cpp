/*
 * Links the views below it to their layout parents and to itself, then initialises them.
 */
#include "framework/ui/DeclarativeLayoutRoot.h"

#include "framework/ui/DeclarativeView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Framework::Ui {

void DeclarativeLayoutRoot::Awake() {
    auto* owner = Owner();
    if (!owner) return;
    for (auto* v : owner->GetComponentsInChildren<DeclarativeView>(true)) {
        if (!v->LayoutRoot()) v->SetLayoutRoot(this);
        // The search starts one object up, so a view is not taken for its own layout parent.
        auto* above = v->Owner()->Parent();
        if (!v->LayoutParent() && above) v->SetLayoutParent(above->GetComponentInParent<DeclarativeView>());
    }
    DeclarativeView::InitializeTree(*owner);
}

PF_COMPONENT(DeclarativeLayoutRoot, "DeclarativeLayoutRoot");

}  // namespace Pebblefen::Framework::Ui
